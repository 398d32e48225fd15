// The gun range played through the runner: taps on the course's layouts, read back from the
// board and the timeline in the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Plays the game in this process, from launch to quit, once per Run. Runs within one test share
// the data folder, so what the game stores there is present for the next.
class GunRangeScript : public ::testing::Test {
 protected:
  // Runs the script and returns the board's and the timeline's texts at its end.
  std::pair<std::string, std::string> Run(const std::string& script) {
    const fs::path file = dir / "script.txt", dump = dir / "end.json";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before Main opens it.
    std::ofstream(file) << script << "\ndump " << dump.string() << "\nquit\n";
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(), "--set",
                         "http=scripted", "--scene", "GunRange", "--script", file.string()},
                        out, err),
              0);
    // The process lives on after the game quits, so globals left set would leak into the next Run.
    GameGlobals::ResetAll();
    std::ifstream in(dump);
    // With exceptions off, a missing or malformed dump gives a discarded value; both texts then
    // stay empty and the callers' Has checks fail instead of throwing.
    const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
    std::pair<std::string, std::string> texts;
    if (d.is_discarded()) return texts;
    for (const auto& e : d["entities"]) {
      if (e.value("path", "") == "Canvas/RangeBoard") texts.first = e.value("text", "");
      if (e.value("path", "") == "Canvas/RangeTimeline") texts.second = e.value("text", "");
    }
    return texts;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  test_support::TempFolder folder;
  fs::path dir = folder.path();
};

TEST_F(GunRangeScript, TapsScoreByLayoutAndLevelType) {
  struct Case {
    const char* keys;  // key lines before the tap
    const char* expect;
  };
  // The range's level is number 3: a point is worth 3, a double zone 6.
  for (const Case& c :
       {Case{"", "score 3 rally 0 arena 0 | hp 5/5"}, Case{"key b\n", "score 0 rally 0 arena 0 | hp 4/5"},
        Case{"key d\n", "score 6 rally 0 arena 0 | hp 5/5"}, Case{"key r\n", "score 0 rally 1 arena 0 | hp 5/5"},
        Case{"key a\n", "score 0 rally 0 arena 5 | hp 5/5"}}) {
    // Each case launches the game anew, so scores do not add up from one to the next. `keys`
    // brings its own newline, which lets the empty case add no line.
    const auto [board, timeline] = Run(std::string("frames 30\n") + c.keys + "frames 60\ntap 540 960\nframes 2");
    EXPECT_TRUE(Has(board, c.expect)) << c.keys << board;
  }
}

TEST_F(GunRangeScript, AMissOnAnEmptyWaveRunsToTheNextWave) {
  const auto [board, timeline] = Run("frames 30\nkey e\nframes 60\ntap 540 960\nwait 2");
  EXPECT_TRUE(Has(board, "wave 2 z 10.0 | gate open")) << board;
}

TEST_F(GunRangeScript, TheSniperAimsOnThePressAndFiresOnTheRelease) {
  // A drag from a point to itself is a press held still for 1.6 seconds, then released.
  const auto [board, timeline] = Run("frames 30\nkey 3\nframes 60\ndrag 540 960 540 960 1.6\nframes 2");
  // The timeline keeps passing states, so one dump shows all three: aiming in slowed waves, still
  // aiming at normal speed with no shot, then the shot with the view back at 60. Has does not
  // check their order.
  EXPECT_TRUE(Has(timeline, "shots 0 fov 30 waves x0.2 gate closed")) << timeline;
  EXPECT_TRUE(Has(timeline, "shots 0 fov 30 waves x1.0 gate closed")) << timeline;
  EXPECT_TRUE(Has(timeline, "shots 1 fov 60 waves x1.0 gate open")) << timeline;
}

TEST_F(GunRangeScript, TheSkillShotEndsWithTheNormalGunAndTheGateOpen) {
  const auto [board, timeline] = Run("frames 30\nkey s\nframes 60\ntap 540 960\nwait 3");
  // The closed gate is a passing state, so it is sought in the timeline; the board shows only how
  // the run ended.
  EXPECT_TRUE(Has(timeline, "gate closed super")) << timeline;
  EXPECT_TRUE(Has(board, "normal pistol")) << board;
  EXPECT_TRUE(Has(board, "wave 2 z 10.0 | gate open")) << board;
}

}  // namespace
