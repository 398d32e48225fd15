// The same save, seed, clock and script give the same save file and the same final dump, byte
// for byte: in two headless runs, in the window against headless, and in this build's binary
// against the release build's. The script buys and merges on the board, then plays a shooting
// level whose targets break into pieces.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/TempFolder.h"
#include "tests/app/ChildRun.h"
#include "tests/app/SavedData.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a folder by its path inside it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
  return files;
}

const json* Find(const json& dump, const std::string& suffix) {
  for (const json& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &e;
  }
  return nullptr;
}

std::string Centre(const json& dump, const std::string& suffix) {
  const json* e = Find(dump, suffix);
  if (!e || !e->contains("rect")) return "";
  const json& r = (*e)["rect"];
  return std::to_string(static_cast<int>(r["x"].get<double>() + r["w"].get<double>() / 2)) + " " +
         std::to_string(static_cast<int>(r["y"].get<double>() + r["h"].get<double>() / 2));
}

class DeterminismTest : public ::testing::Test {
 protected:
  const std::vector<std::string> fixed = {"--fast", "--seed",        "17",    "--now", "2026-12-18T12:00:00+01:00",
                                          "--set",  "http=scripted", "--set", "log=on"};

  void SetUp() override {
    fs::create_directories(dir / "initial" / "ComData");
    app_test::WithSavedData(
        dir / "initial",
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          s.LastOpenGameTime = *engine::DateTime::Parse("2026-12-18T11:00:00+01:00");
          s.LastSignInDay = s.LastOpenGameTime;
          s.PlayerLevel = 4;
          s.MaxGunLevel = 4;
          s.CoinsNum = 500000;
          s.shootingLevel = 2;
          s.SpaceUseList = std::vector<int>{1, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
          TiliManager::SetTili(200);
        },
        true);
  }

  // One run on a fresh copy of the saved game in folder `name`; `script` names files as DIR/.
  struct Outcome {
    int status = -1;
    std::string log;
    fs::path folder;
  };
  Outcome Play(const std::string& name, std::string script, bool window, const std::string& binary = {}) {
    Outcome o;
    o.folder = dir / name;
    fs::create_directories(o.folder);
    fs::copy(dir / "initial", o.folder / "data", fs::copy_options::recursive);
    for (size_t at = script.find("DIR/"); at != std::string::npos; at = script.find("DIR/"))
      script.replace(at, 4, (o.folder / "").string());
    std::ofstream(o.folder / "script.txt") << script;
    std::vector<std::string> args = fixed;
    args.insert(args.end(),
                {"--data-dir", (o.folder / "data").string(), "--script", (o.folder / "script.txt").string()});
    app_test::ChildRun run(o.folder, args, window, binary);
    o.status = run.Wait(100);
    o.log = run.Log();
    return o;
  }

  // The whole session: the board first (two buys and a merge), then the level, tapped at the
  // aim for 7.5 s; a dump in the level shows its broken pieces, the last one the run's end. A
  // window draws at a quarter of the reference size (headless ignores the resize), so the
  // sanitizer build's window run stays short.
  std::string Session() {
    const Outcome probe = Play("probe", "wait 5\ndump DIR/home.json\nquit\n", false);
    EXPECT_EQ(probe.status, 0) << probe.log;
    const json home = json::parse(Read(probe.folder / "home.json"), nullptr, false);
    const std::string buy = Centre(home, "/btn_Buy"), start = Centre(home, "/btn_Start");
    const std::string a = Centre(home, "HomeCanvas/Board/0"), b = Centre(home, "HomeCanvas/Board/1");
    EXPECT_FALSE(buy.empty() || start.empty() || a.empty() || b.empty()) << "the home screen's buttons and spaces";
    // With these coins the home start offers the next buff card: the player closes it once it is
    // open (the home screen opens some 4.5 s into the run).
    const std::string offer = Centre(home, "StorePopPanel/Card/btn_Close");
    std::string script = "resize 270 480\n" +
                         (offer.empty() ? std::string("wait 4\n") : "wait 5.5\ntap " + offer + "\nwait 0.5\n") +
                         "tap " + buy + "\nwait 0.5\ntap " + buy + "\nwait 0.5\ndrag " + a + " " + b +
                         " 0.3\nwait 1\ndump DIR/board.json\ntap " + start + "\nwait 5\n";
    for (int i = 0; i < 45; ++i) {
      script += "tap 540 960\nframes 10\n";
      if (i == 25) script += "dump DIR/level.json\n";
    }
    return script + "wait 1\ndump DIR/final.json\nquit\n";
  }

  // Two outcomes end alike: the same files in the data folder and the same last dump.
  static void ExpectSame(const Outcome& a, const Outcome& b) {
    ASSERT_EQ(a.status, 0) << a.log;
    ASSERT_EQ(b.status, 0) << b.log;
    const auto filesA = Files(a.folder / "data"), filesB = Files(b.folder / "data");
    EXPECT_TRUE(filesA.count("ComData/ComSave")) << "the save was written";
    EXPECT_EQ(filesA.size(), filesB.size());
    for (const auto& [path, bytes] : filesA) {
      const auto other = filesB.find(path);
      ASSERT_NE(other, filesB.end()) << path << " only in " << a.folder;
      EXPECT_TRUE(bytes == other->second) << path << " differs between " << a.folder << " and " << b.folder;
    }
    const std::string dumpA = Read(a.folder / "final.json"), dumpB = Read(b.folder / "final.json");
    EXPECT_FALSE(dumpA.empty());
    EXPECT_TRUE(dumpA == dumpB) << "the final dumps differ: " << a.folder / "final.json"
                                << " against " << b.folder / "final.json";
  }

  // The session did what it is for: a merge on the board, a level played, pieces flying.
  static void ExpectPlayed(const Outcome& o) {
    const json board = json::parse(Read(o.folder / "board.json"), nullptr, false);
    const json level = json::parse(Read(o.folder / "level.json"), nullptr, false);
    ASSERT_FALSE(board.is_discarded() || level.is_discarded()) << o.log;
    EXPECT_EQ(board["activeScene"], "demo");
    EXPECT_EQ(level["activeScene"].get<std::string>().rfind("SimpleMain", 0), 0u) << level["activeScene"];
    int pieces = 0;
    for (const json& e : level["entities"]) pieces += e.value("path", "").find("Piece") != std::string::npos;
    EXPECT_GT(pieces, 0) << "no broken target's pieces in the level";
    int merged = 0;
    app_test::WithSavedData(
        o.folder / "data",
        [&](SaveDataCom& s) {
          for (int id : s.SpaceUseList.value_or(std::vector<int>{})) merged += id == 2;
        },
        false);
    EXPECT_GE(merged, 2) << "the level-1 guns merged into a second level-2 gun";
  }

  test_support::TempFolder temp;
  fs::path dir = temp.path();
};

TEST_F(DeterminismTest, TwoHeadlessRunsEndAlike) {
  const std::string script = Session();
  ASSERT_FALSE(HasFailure());
  const Outcome a = Play("a", script, false), b = Play("b", script, false);
  ExpectPlayed(a);
  ExpectSame(a, b);
}

// Both runs take the release build when there is one: drawing under the sanitizers is slow
// enough on a loaded machine to run past the child's time limit.
TEST_F(DeterminismTest, TheWindowEndsAsHeadlessDoes) {
  const std::string script = Session();
  ASSERT_FALSE(HasFailure());
  const fs::path release = ZARNOK_RELEASE_BINARY;
  const std::string binary = fs::exists(release) ? release.string() : std::string();
  const Outcome headless = Play("headless", script, false, binary), window = Play("window", script, true, binary);
  ASSERT_NE(window.log.find("offscreen"), std::string::npos) << "the run drew in a window: " << window.log;
  ExpectSame(headless, window);
}

TEST_F(DeterminismTest, TheReleaseBuildEndsAsThisBuildDoes) {
  const fs::path release = ZARNOK_RELEASE_BINARY;
  if (!fs::exists(release)) GTEST_SKIP() << "no release build at " << release << " (scripts/test.sh builds it)";
  const std::string script = Session();
  ASSERT_FALSE(HasFailure());
  const Outcome here = Play("here", script, false), there = Play("release", script, false, release.string());
  ExpectSame(here, there);
}

}  // namespace
