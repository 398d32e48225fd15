// The free-move scene played through the runner: walks, turns and shots by keys, double-zone hits
// and the barrier read back from the board, the gun keys' wrap, a touch shot, and the classes the
// scene made as the dump lists them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/core/Log.h"
#include "foundation/GameGlobals.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class FreeMoveScript : public ::testing::Test {
 protected:
  // Runs the script (a dump named N.json after each "dump N" line) and returns the dumps in order.
  std::vector<nlohmann::json> Run(const std::string& script, int dumps) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script << "\nquit\n";
    std::ostringstream out, err;
    engine::LogCapture capture;
    capture.SetQuiet(true);
    EXPECT_EQ(app::Main({"--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(), "--set",
                         "http=scripted", "--scene", "SimpleMain32", "--script", file.string()},
                        out, err),
              0)
        << err.str();
    shots = 0;
    for (const engine::LogLine& line : capture.Lines())
      if (line.text.find(kShotLine) != std::string::npos) ++shots;
    GameGlobals::ResetAll();
    std::vector<nlohmann::json> out_;
    for (int i = 0; i < dumps; ++i) {
      std::ifstream in(dir / (std::to_string(i) + ".json"));
      out_.push_back(nlohmann::json::parse(in, nullptr, false));
    }
    return out_;
  }
  std::string Dump(int i) const { return "dump " + (dir / (std::to_string(i) + ".json")).string() + "\n"; }
  static std::string Board(const nlohmann::json& d) {
    if (d.is_discarded()) return {};
    for (const auto& e : d["entities"])
      if (e.value("path", "") == "Canvas/FreeMoveBoard") return e.value("text", "");
    return {};
  }
  static std::set<std::string> Classes(const nlohmann::json& d) {
    std::set<std::string> out;
    if (d.is_discarded()) return out;
    for (const auto& e : d["entities"])
      if (e.contains("classes"))
        for (const auto& c : e["classes"]) out.insert(c.get<std::string>());
    return out;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // The gun's log line of each shot it fires.
  static constexpr const char* kShotLine = "播放开枪声音";

  test_support::TempFolder folder;
  fs::path dir = folder.path();
  int shots = 0;  // of the last run
};

TEST_F(FreeMoveScript, WalkTurnAndShootByKeysAmongTheDoubleZonesAndTheBarrier) {
  // W: ten units ahead; space: the target ahead through its double zone; E: a quarter turn to the
  // right and the target there; Q twice: facing left, where a barrier stands before the target.
  const auto d = Run("wait 0.5\n" + Dump(0) + "key w\nwait 1\n" + Dump(1) + "key space\nframes 1\n" + Dump(2) +
                         "key e\nwait 1\nkey space\nframes 3\n" + Dump(3) +
                         "key q\nwait 1\nkey q\nwait 1\nkey space\nframes 3\n" + Dump(4) + "wait 4\n" + Dump(5),
                     6);
  EXPECT_TRUE(Has(Board(d[0]), "Position 0.0, 0.0 · heading 0°")) << Board(d[0]);
  EXPECT_TRUE(Has(Board(d[1]), "Position 0.0, 10.0 · heading 0° · gun level 1 · input open")) << Board(d[1]);
  EXPECT_TRUE(Has(Board(d[1]), "double-zone hits 0 · targets broken 0")) << Board(d[1]);
  EXPECT_TRUE(Has(Board(d[2]), "double-zone hits 1 · targets broken 1")) << Board(d[2]);
  EXPECT_TRUE(Has(Board(d[3]), "heading 90°")) << Board(d[3]);
  EXPECT_TRUE(Has(Board(d[3]), "double-zone hits 2 · targets broken 2")) << Board(d[3]);
  EXPECT_TRUE(Has(Board(d[4]), "Position 0.0, 10.0 · heading 270°")) << Board(d[4]);
  EXPECT_TRUE(Has(Board(d[4]), "double-zone hits 2 · targets broken 2"))
      << "the barrier stops the shot: " << Board(d[4]);

  // What the scene made, as the dump lists it: the rig, the gun switches, the utilities, the tracer
  // of the shot and its short-lived mark.
  const std::set<std::string> early = Classes(d[0]);
  for (const char* c : {"FreeMovePlayer", "ChangeGun", "ChangeGunManager", "DebugText", "WaitSomeTimeChangeSelfName"})
    EXPECT_TRUE(early.count(c)) << c;
  const std::set<std::string> shot = Classes(d[2]);
  EXPECT_TRUE(shot.count("DestroySelf")) << "the shot's mark";
  EXPECT_TRUE(shot.count("SimpleShooting::Bullet")) << "the tracer in flight";
  const std::set<std::string> late = Classes(d[5]);
  EXPECT_FALSE(late.count("DestroySelf")) << "the marks are gone 3 s later";
  EXPECT_FALSE(late.count("WaitSomeTimeChangeSelfName")) << "the key hint's slot is used up and hidden";
}

TEST_F(FreeMoveScript, GunKeysWrapAtTheEndsOfTheGunLevels) {
  const auto d =
      Run("wait 0.5\nkey f\nframes 3\n" + Dump(0) + "key r\nframes 3\n" + Dump(1) + "key r\nframes 3\n" + Dump(2), 3);
  EXPECT_TRUE(Has(Board(d[0]), "gun level 40")) << "F from level 1: " << Board(d[0]);
  EXPECT_TRUE(Has(Board(d[1]), "gun level 1 ")) << "R from level 40: " << Board(d[1]);
  EXPECT_TRUE(Has(Board(d[2]), "gun level 2")) << Board(d[2]);
}

TEST_F(FreeMoveScript, ATouchShotReopensTheGateAndNeverRunsTheRig) {
  // A tap at a wall of nothing (facing back) is a miss: the shooting player would run on.
  const auto d = Run("wait 0.5\nkey e\nwait 1\nkey e\nwait 1\ntap 540 960\nframes 2\n" + Dump(0) + "wait 2\n" +
                         Dump(1) + "tap 540 960\nwait 2\n" + Dump(2),
                     3);
  for (const auto& dump : d) {
    EXPECT_TRUE(Has(Board(dump), "Position 0.0, 0.0 · heading 180°")) << Board(dump);
    EXPECT_TRUE(Has(Board(dump), "input open")) << Board(dump);
  }
  EXPECT_EQ(shots, 2) << "both taps fired";
}

}  // namespace
