#pragma once
// The home screen played headless through the runner: the game runs in this process on a data
// folder of the test's own with a script of taps and drags on the 1080x1920 reference screen;
// its dumps, the save and the stamina store are read afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/ScriptPlayer.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "tests/app/SavedData.h"
#include "tools/soak/ClearShot.h"

namespace app_test {

namespace fs = std::filesystem;

// The ad simulator's settings the runner tests play with: no video ever ready (so no video offer
// comes over what a test looks at), and videos short enough to wait out.
inline const std::vector<std::string> kNoVideo = {"--set", "ads.videoFill=off"};
inline const std::vector<std::string> kShortVideos = {"--set", "ads.videoSeconds=0.3"};

// A local time written as ISO text ("2026-12-18T10:00:00+01:00"), as the scripts' --now takes it.
inline engine::DateTime LocalTime(const std::string& iso) {
  const std::optional<engine::DateTime> t = engine::DateTime::Parse(iso);
  EXPECT_TRUE(t.has_value()) << iso;
  return t.value_or(engine::DateTime());
}

// A player who aims, for levels whose barriers cover the line of fire most of the time. Armed
// before a run, it starts at that run's first dump with entities in it; from then on, each frame
// in which the live target is the first thing on the shot's ray (soak::ClearShot) and the gun
// takes a press, it taps at the centre and notes the frame. The notes become plain script lines
// that play the same taps on the same frames, so a later run from the same save, seed and clock
// wins the same way.
class Aimer {
 public:
  static void Arm() {
    State& s = state();
    s = State{};
    s.armed = true;
    engine::DumpFields::Register("test.aimer", [](const engine::Entity&, nlohmann::json&) { Attach(); });
  }
  // A run that never reached its dump leaves no aim for the next test.
  static void Disarm() { state().armed = false; }
  // The lines to put after the dump that started the aim: frames, and a tap on each noted frame.
  static std::string Replay() {
    const State& s = state();
    std::string out;
    uint64_t next = s.startFrame + 1;  // the first frame after the dump
    for (uint64_t down : s.downs) {
      out += "frames " + std::to_string(down - next) + "\ntap 540 960\n";
      next = down + 2;  // a tap's up takes the frame after its down
    }
    return out;
  }

 private:
  // Presses at least this many frames apart, as a quick finger does.
  static constexpr uint64_t kSpacing = 8;
  struct State {
    bool armed = false, up = false;
    uint64_t startFrame = 0, lastDown = 0;
    std::vector<uint64_t> downs;
  };
  static State& state() {
    static State s;
    return s;
  }
  static void Attach() {
    State& s = state();
    if (!s.armed) return;
    s.armed = false;
    s.startFrame = engine::Time::frameCount();
    // Before the interface takes the frame's pointer events, as the script's own taps are.
    engine::Runtime::Get().AddSystem(engine::FramePhase::Input, -1, [] { Step(); });
  }
  static void Step() {
    State& s = state();
    const engine::Vector2 centre = app::ScriptPlayer::ToScreen(540, 960);
    const uint64_t frame = engine::Time::frameCount();
    if (s.up) {
      engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, centre});
      s.up = false;
      return;
    }
    if (!s.downs.empty() && frame < s.lastDown + kSpacing) return;
    const WaveMananger* registry = WaveMananger::Get();
    const BossTarget* target = registry ? registry->GetCurrentTarget(0) : nullptr;
    const Player* player = Player::_instance.Get();
    if (!target || target->isDie || !player || player->isDie || player->handleInput() || !soak::ClearShot()) return;
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, centre});
    s.downs.push_back(frame);
    s.lastDown = frame;
    s.up = true;
  }
};

class HomeScriptTest : public ::testing::Test {
 public:
  void SetUp() override {
    // A folder of its own (mkdtemp), so runs side by side never share one.
    std::string pattern =
        (fs::temp_directory_path() /
         (std::string("zarnok-home-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-XXXXXX"))
            .string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir / "data" / "ComData");
  }
  void TearDown() override {
    Aimer::Disarm();
    fs::remove_all(dir);
  }

  template <class F>
  void WithData(F fn, bool write) {
    app_test::WithSavedData(dir / "data", fn, write);
  }

  // The command line of every run: headless, fast, seeded, on the test's data folder, with
  // `extra` (settings) after it.
  std::vector<std::string> Args(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> args = {"--headless", "--fast",       "--seed", "3", "--data-dir", (dir / "data").string(),
                                     "--set",      "http=scripted"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  // Runs the game on the data folder with the script; "DIR/" in it names the test's folder.
  // `extra` adds command-line arguments (settings).
  int Run(std::string script, const std::vector<std::string>& extra = {}) {
    for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/"))
      script.replace(at, 4, (dir / "").string());
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    return RunFile(file, extra);
  }
  // The same with a script file as it stands.
  int RunFile(const fs::path& file, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = Args(extra);
    args.insert(args.end(), {"--script", file.string()});
    std::ostringstream out, err;
    const int rc = app::Main(args, out, err);
    GameGlobals::ResetAll();
    return rc;
  }

  // The data folder as it is now, so that later runs can start again from the same save.
  void KeepSave() {
    fs::remove_all(dir / "kept");
    fs::copy(dir / "data", dir / "kept", fs::copy_options::recursive);
  }
  void RestoreSave() {
    fs::remove_all(dir / "data");
    fs::copy(dir / "kept", dir / "data", fs::copy_options::recursive);
  }

  nlohmann::json Dump(const std::string& name) const {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  }
  // The active entity whose path ends with `suffix`, or null json.
  static nlohmann::json Find(const nlohmann::json& dump, const std::string& suffix) {
    for (const auto& e : dump["entities"]) {
      const std::string path = e.value("path", "");
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return e;
    }
    return {};
  }
  // The save as the last run left it.
  SaveDataCom Saved() {
    SaveDataCom out;
    WithData([&](SaveDataCom& s) { out = s; }, false);
    return out;
  }
  // The economy controller's dump line, or null json.
  static nlohmann::json Economy(const nlohmann::json& dump) {
    for (const auto& e : dump["entities"])
      if (e.contains("economy")) return e["economy"];
    return {};
  }
  // The scale of the entity whose path ends with `suffix`, or -1 when there is none.
  static double Scale(const nlohmann::json& dump, const std::string& suffix) {
    const nlohmann::json e = Find(dump, suffix);
    return e.is_null() ? -1 : e["scale"].get<double>();
  }
  static std::string Center(const nlohmann::json& e) {
    const auto& r = e["rect"];
    const double x = r["x"].get<double>() + r["w"].get<double>() / 2;
    const double y = r["y"].get<double>() + r["h"].get<double>() / 2;
    return std::to_string(static_cast<int>(std::lround(x))) + " " + std::to_string(static_cast<int>(std::lround(y)));
  }
  static std::string Text(const nlohmann::json& dump, const std::string& suffix) {
    nlohmann::json e = Find(dump, suffix);
    return e.is_null() ? std::string("<none>") : e.value("text", std::string("<no text>"));
  }
  static std::string Tap(const nlohmann::json& dump, const std::string& suffix) {
    return "tap " + Center(Find(dump, suffix)) + "\n";
  }
  // The guide mask of a step and the widget its hole shows.
  static std::string HoleOf(const nlohmann::json& dump, int step) {
    const nlohmann::json mask = Find(dump, "/Step" + std::to_string(step) + "Obj/Mask");
    return mask.is_null() ? std::string("<no step ") + std::to_string(step) + ">" : mask.value("guideHole", "");
  }
  // The guide's steps shown in a dump.
  static std::vector<int> StepsShown(const nlohmann::json& dump) {
    std::vector<int> shown;
    for (int s = 0; s < 6; ++s)
      if (!Find(dump, "/Step" + std::to_string(s) + "Obj").is_null()) shown.push_back(s);
    return shown;
  }
  // START tapped on the home screen, then the level's own start waited out.
  static std::string StartLevel(const nlohmann::json& home) {
    return "wait 5\n" + Tap(home, "/btn_Start") + "wait 6\n";
  }
  // Shots through the aim at the screen centre, as fast as the gun takes them.
  static std::string CentreShots(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "tap 540 960\nframes 6\n";
    return out;
  }
  // From now on the rewards the home screen hands its reward panel (addRewardParPanel) are noted;
  // each run clears the bus, so call it before the run whose rewards count.
  static void NoteHandedRewards() {
    HandedList().clear();
    ComEventCenter::AddListener(
        ComEventTypeEnum::addRewardParPanel,
        CallBack<int, double>(+[](int diamonds, double coins) { HandedList().emplace_back(diamonds, coins); }));
  }
  // The noted rewards with something in them (the home screen hands an empty one at every start).
  static std::vector<std::pair<int, double>> HandedRewards() {
    std::vector<std::pair<int, double>> out = HandedList();
    std::erase_if(out, [](const auto& r) { return r.first == 0 && r.second == 0; });
    return out;
  }
  // A player past the guide at `level` (and what `more` sets): the home screen of a first run.
  template <class F>
  nlohmann::json HomeAtLevel(int level, F more, const std::vector<std::string>& extra = {}) {
    WithData(
        [&](SaveDataCom& s) {
          PastTheGuide(s, true);
          s.shootingLevel = level;
          more(s);
        },
        true);
    EXPECT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", extra), 0);
    return Dump("home.json");
  }
  nlohmann::json HomeAtLevel(int level) {
    return HomeAtLevel(level, [](SaveDataCom&) {});
  }

  // A player past the guide at level 1: the home screen dumped into `home` (the save kept before
  // the level), and the script that wins level 1 from there and leaves its result panel standing,
  // dumped into `won`.
  std::string WinLevelOne(nlohmann::json& home, nlohmann::json& won) {
    home = HomeAtLevel(1);
    EXPECT_FALSE(Find(home, "/btn_Start").is_null());
    KeepSave();
    const std::string win = StartLevel(home) + CentreShots(150) + "wait 10\n";
    EXPECT_EQ(Run(win + "dump DIR/won.json\nquit\n"), 0);
    won = Dump("won.json");
    EXPECT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Double").is_null()) << "the result panel";
    RestoreSave();
    return win;
  }
  std::string Drag(const nlohmann::json& dump, const std::string& from, const std::string& to) const {
    return "drag " + Center(Find(dump, from)) + " " + Center(Find(dump, to)) + " 0.3\nwait 0.6\n";
  }

  fs::path dir;

 private:
  static std::vector<std::pair<int, double>>& HandedList() {
    static std::vector<std::pair<int, double>> rewards;
    return rewards;
  }
};

}  // namespace app_test
