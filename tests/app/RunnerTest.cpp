/*
 * Checks the script runner at two levels. The first tests build a Runtime and a ScriptPlayer
 * themselves, call BeforeFrame and then Step for each frame, and look at the input the script
 * produced. The later ones call app::Main with command-line arguments and judge the run by its
 * exit code, its error text and the files it left. Both kinds share a fixture that gives a test
 * its own temporary folder, so scripts, dumps and data do not mix. Refused input is expected to
 * give exit code 2, a completed run 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/HeadlessBackend.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "tests/SpecialFiles.h"

namespace fs = std::filesystem;
using Event = engine::PointerEvent::Kind;

namespace {

// Keeps the focus changes in the order they arrive, so a test can compare the whole sequence and
// not just the final state.
class FocusProbe : public engine::Component {
 public:
  void OnFocus(bool focused) override { seen.push_back(focused); }
  std::vector<bool> seen;
};

// The folder is named after the running test, which keeps tests apart when they run side by side.
// SetUp removes it first because a run that was cut short leaves its files behind, and an old dump
// could satisfy a check meant for a new one.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          (std::string("zarnok-runner-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The screen size is static and outlives a test; the tap test halves it, and without this
    // reset later tests would get positions scaled by 540/1080.
    engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
    fs::remove_all(dir);
  }
  std::string WriteScript(const std::string& text) {
    const fs::path file = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is handed to the run.
    std::ofstream(file) << text;
    return file.string();
  }
  // The fixture does not create this path, so whether it exists after a run tells if the run got
  // as far as its data folder.
  std::string Data() const { return (dir / "data").string(); }
  static nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or broken file gives a discarded value that a test can assert
    // on, instead of a throw.
    return nlohmann::json::parse(in, nullptr, false);
  }
  fs::path dir;
};

// Plays a script by hand, collecting the pointer events each frame would see.
struct Played {
  // One entry for each frame that ran. A frame without events has an empty entry, so the index is
  // the frame number counted from 0.
  std::vector<std::vector<engine::PointerEvent>> frames;
  // Running here means that maxFrames cut the script off before its end.
  app::ScriptPlayer::Status last;
};
// The events are taken between BeforeFrame and Step, so an entry holds what the script queued for
// that one frame. The call that reports the end adds no entry.
Played Play(engine::Runtime& rt, app::ScriptPlayer& player, int maxFrames) {
  Played p{};
  for (int i = 0; i < maxFrames; ++i) {
    p.last = player.BeforeFrame();
    if (p.last != app::ScriptPlayer::Status::Running) break;
    p.frames.push_back(engine::Input::TakePointerEvents());
    rt.Step(1.0f / 60);
  }
  return p;
}

// x is scaled by 540/1080 and y is flipped before scaling: "tap 100 200" gives 100 / 2 = 50 and
// (1920 - 200) / 2 = 860. A tap takes two frames, press then release, so two taps give four.
TEST_F(RunnerTest, TapsAreConvertedFromTheTopLeftReferenceScreen) {
  engine::Runtime rt;
  engine::Screen::SetSize(540, 960);  // half the reference size
  app::HeadlessBackend backend(true);
  app::ScriptPlayer player(app::ParseScript("tap 100 200\ntap 1080 0\n", "t"), backend);
  const Played p = Play(rt, player, 10);
  ASSERT_EQ(p.frames.size(), 4u);
  EXPECT_EQ(p.last, app::ScriptPlayer::Status::Finished);
  const struct {
    Event kind;
    float x, y;
  } want[] = {{Event::Down, 50, 860}, {Event::Up, 50, 860}, {Event::Down, 540, 960}, {Event::Up, 540, 960}};
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(p.frames[i].size(), 1u) << i;
    EXPECT_EQ(p.frames[i][0].kind, want[i].kind) << i;
    EXPECT_FLOAT_EQ(p.frames[i][0].position.x, want[i].x) << i;
    EXPECT_FLOAT_EQ(p.frames[i][0].position.y, want[i].y) << i;
  }
}

// The drag starts at the bottom left, which is (0, 0) once y is flipped, and ends at x = 600, y =
// 1920 - 1320 = 600. Both axes cover the same distance, so x and y stay equal on the way.
TEST_F(RunnerTest, DragMovesOverItsSecondsAndEndsWhereItShould) {
  engine::Runtime rt;
  app::HeadlessBackend backend(true);
  app::ScriptPlayer player(app::ParseScript("drag 0 1920 600 1320 0.1\n", "t"), backend);
  const Played p = Play(rt, player, 30);
  ASSERT_GE(p.frames.size(), 6u);
  ASSERT_LE(p.frames.size(), 8u);  // 0.1 s of 1/60 s frames plus the press
  EXPECT_EQ(p.frames.front()[0].kind, Event::Down);
  EXPECT_FLOAT_EQ(p.frames.front()[0].position.x, 0);
  EXPECT_FLOAT_EQ(p.frames.front()[0].position.y, 0);
  float lastX = 0;
  for (size_t i = 1; i < p.frames.size(); ++i) {
    ASSERT_FALSE(p.frames[i].empty());
    EXPECT_EQ(p.frames[i][0].kind, Event::Move);
    EXPECT_GT(p.frames[i][0].position.x, lastX);  // moving right and up, step by step
    EXPECT_FLOAT_EQ(p.frames[i][0].position.y, p.frames[i][0].position.x);
    lastX = p.frames[i][0].position.x;
  }
  const auto& end = p.frames.back();
  // The last frame carries the final move and the release together, so the release lands on the
  // exact end point.
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(end[1].kind, Event::Up);
  EXPECT_FLOAT_EQ(end[1].position.x, 600);
  EXPECT_FLOAT_EQ(end[1].position.y, 600);
}

TEST_F(RunnerTest, WaitFramesKeysAndFocus) {
  engine::Runtime rt;
  auto* probe = engine::Entity::Create("probe")->Add<FocusProbe>();
  app::HeadlessBackend backend(true);
  app::ScriptPlayer player(app::ParseScript("wait 0.5\nframes 3\nkey space\nfocus lost\nfocus gained\n", "t"), backend);
  engine::LogCapture capture;
  int frames = 0;
  bool sawKey = false;
  // Written out instead of using Play because the key has to be read after each step, while it is
  // still held.
  while (player.BeforeFrame() == app::ScriptPlayer::Status::Running) {
    rt.Step(1.0f / 60);
    ++frames;
    if (engine::Input::GetKey("space")) sawKey = true;
  }
  // 0.5 s is 30 frames, then 3, then 1 for the key; the focus commands take no frame of their own.
  EXPECT_EQ(frames, 30 + 3 + 1);
  EXPECT_TRUE(sawKey);
  EXPECT_FALSE(engine::Input::GetKey("space"));
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

TEST_F(RunnerTest, RunsAScriptHeadlessWithItsClockAndDumps) {
  const std::string script =
      WriteScript("frames 3\ndump " + (dir / "a.json").string() + "\nwait 2\ndump " + (dir / "b.json").string() +
                  "\nscreenshot " + (dir / "s.png").string() + "\nquit\nframes 1000\n");
  std::ostringstream out, err;
  const int rc = app::Main({"--headless", "--fast", "--seed", "5", "--now", "2026-12-18T10:00:00+01:00", "--data-dir",
                            Data(), "--script", script},
                           out, err);
  EXPECT_EQ(rc, 0) << err.str();
  const nlohmann::json a = ReadJson(dir / "a.json"), b = ReadJson(dir / "b.json");
  ASSERT_FALSE(a.is_discarded());
  ASSERT_FALSE(b.is_discarded());
  EXPECT_EQ(a["frame"], 3);
  EXPECT_EQ(a["activeScene"], "Boot");
  // Three frames of 1/60 s after --now, then two seconds more.
  const std::string nowA = a["now"], nowB = b["now"];
  EXPECT_EQ(nowA.rfind("2026-12-18T10:00:00.0", 0), 0u) << nowA;
  EXPECT_EQ(nowB.rfind("2026-12-18T10:00:02.0", 0), 0u) << nowB;
  // The offset given with --now is kept in the dump, not converted to another zone.
  EXPECT_EQ(nowB.substr(nowB.size() - 6), "+01:00");
  // 3 + 2 x 60 = 123, so the dump between the two waits costs no frame.
  EXPECT_EQ(b["frame"], 123);
  bool saveManager = false;
  for (const auto& e : a["entities"]) saveManager = saveManager || e["path"] == "SaveManager";
  EXPECT_TRUE(saveManager);
  // In a headless run the screenshot command leaves no file, yet the exit code above is still 0.
  EXPECT_FALSE(fs::exists(dir / "s.png"));
  EXPECT_TRUE(fs::is_directory(Data()));  // handed to the platform services
}

TEST_F(RunnerTest, UnusableSettingsStopTheRun) {
  std::ostringstream out, err;
  engine::LogCapture capture;
  EXPECT_EQ(
      app::Main({"--headless", "--fast", "--data-dir", Data(), "--frames", "1", "--set", "noSuchSetting=1"}, out, err),
      2);
  const std::string told = err.str();
  EXPECT_NE(told.find("settings cannot be used"), std::string::npos);
  // Told once, in the front end's line, not a second time by the log.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_EQ(capture.CountErrors(), 0u);
}

// Settings are checked as a whole when they load: a save key that is not 32 bytes would make
// every good save look unreadable, so the run ends before any file is touched.
TEST_F(RunnerTest, ASaveKeyOfTheWrongLengthEndsTheRunBeforeAnyFileIsTouched) {
  for (const char* key : {"short", "0123456789abcdef0123456789abcdef0", ""}) {
    SCOPED_TRACE(key);
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"--headless", "--fast", "--data-dir", Data(), "--frames", "5", "--set",
                         std::string("saveKey=") + key},
                        out, err),
              2);
    EXPECT_NE(err.str().find("\"saveKey\" must be exactly 32 bytes long"), std::string::npos) << err.str();
    // An empty search text is found at position 0 of any string, so this check makes sense only
    // for a key with characters in it.
    if (*key) {
      EXPECT_EQ(err.str().find(key), std::string::npos) << "the key itself is never printed";
    }
    EXPECT_FALSE(fs::exists(Data()));
  }
}

// Command-line values that cannot be used are refused with a clear reason, before the run.
TEST_F(RunnerTest, AFolderAsScriptAnEmptyDataFolderOrAnUnusableOneStopTheRun) {
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "plain-file") << "x";
  // `why` serves twice: as the trace that names a failing case and as the text the error must
  // contain.
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  // A plain file can neither be the data folder nor have one created below it, which gives the
  // third and fourth cases the same reason.
  const std::vector<Case> cases = {
      {{"--script", (dir / "folder").string(), "--data-dir", Data()}, "is a folder, not a file"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--data-dir", (dir / "plain-file").string()}, "the data folder cannot be used"},
      {{"--data-dir", (dir / "plain-file" / "below").string()}, "the data folder cannot be used"},
      {{"--settings", (dir / "folder").string(), "--data-dir", Data()}, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> args = {"--headless", "--fast", "--frames", "3"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::Main(args, out, err), 2);
    EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
  }
}

// A script or settings file is read only when it is a regular file of a few MB at most: a device
// that never ends, a pipe that never answers or a file far too large stop the start at once, in
// one line that names the file.
TEST_F(RunnerTest, DevicesPipesAndOversizedFilesAsScriptOrSettingsStopTheRunByName) {
  // Three kinds of file under two options make six runs. The size handed to Plant is 4 << 20 =
  // 4194304 bytes, or 4 MiB.
  for (test_support::Planted kind :
       {test_support::Planted::DeviceLink, test_support::Planted::Pipe, test_support::Planted::Oversized}) {
    for (const char* option : {"--script", "--settings"}) {
      SCOPED_TRACE(std::string(option) + " " + test_support::Name(kind));
      const fs::path file = dir / "planted";
      test_support::Plant(file, kind, size_t{4} << 20);
      std::ostringstream out, err;
      EXPECT_EQ(
          app::Main({"--headless", "--fast", "--frames", "3", "--data-dir", Data(), option, file.string()}, out, err),
          2);
      const std::string told = err.str();
      EXPECT_NE(told.find(file.string()), std::string::npos) << told;
      EXPECT_NE(told.find(test_support::Reason(kind)), std::string::npos) << told;
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
  }
}

// The frame limit decides the end in both directions: 4 frames with a script of 2, and 10 frames
// with a script of 50, whose dump is then never reached.
TEST_F(RunnerTest, FramesOptionEndsTheRunAndOutlastsAShortScript) {
  const std::string script = WriteScript("frames 2\n");
  std::ostringstream out, err;
  EXPECT_EQ(app::Main({"--headless", "--fast", "--data-dir", Data(), "--frames", "4", "--script", script}, out, err),
            0);
  const std::string script2 = WriteScript("frames 50\ndump " + (dir / "never.json").string() + "\n");
  EXPECT_EQ(app::Main({"--headless", "--fast", "--data-dir", Data(), "--frames", "10", "--script", script2}, out, err),
            0);
  EXPECT_FALSE(fs::exists(dir / "never.json"));
}

TEST_F(RunnerTest, ABadScriptLineStopsTheRunBeforeAnythingRuns) {
  const std::string script = WriteScript("dump " + (dir / "first.json").string() + "\nframes 2\njump 3 4\nquit\n");
  std::ostringstream out, err;
  EXPECT_EQ(app::Main({"--headless", "--fast", "--data-dir", Data(), "--script", script}, out, err), 2);
  EXPECT_NE(err.str().find("line 3: unknown command 'jump'"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir / "first.json"));
}

}  // namespace
