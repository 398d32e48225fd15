// The breakable target played through the runner, headless: three taps on the showcase's target
// break it, and its pieces appear in the dump where they fly.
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

// Counts the entities whose whole path is a bare digit from 0 to 3 and whose tag is Target.
// Several pieces can share one such path, so the count can go well beyond four; the test expects
// at least ten.
int Pieces(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& e : dump["entities"]) {
    const std::string path = e.value("path", "");
    if ((path == "0" || path == "1" || path == "2" || path == "3") && e.value("tag", "") == "Target") ++n;
  }
  return n;
}

// Compares the whole path, so a child or a longer path ending the same way does not match.
bool Has(const nlohmann::json& dump, const std::string& path) {
  for (const auto& e : dump["entities"])
    if (e.value("path", "") == path) return true;
  return false;
}

// One run takes four dumps: untouched, after two taps, after the third and after a fourth. The
// counts are then compared across them, so the taps must all hit the same spot.
TEST(BreakShowcaseScript, ThreeTapsBreakTheTargetIntoItsPieces) {
  test_support::TempFolder folder;
  const fs::path dir = folder.path();
  fs::create_directories(dir / "data");
  // Ends with a separator, so file names can be appended directly.
  const std::string d = (dir / "").string();
  std::ofstream(dir / "script.txt") << "wait 0.3\n"
                                       "dump " +
                                           d +
                                           "before.json\n"
                                           "tap 540 980\nwait 0.2\ntap 540 980\nwait 0.2\n"
                                           "dump " +
                                           d +
                                           "hit.json\n"
                                           "tap 540 980\nframes 3\n"
                                           "dump " +
                                           d +
                                           "after.json\n"
                                           "tap 540 980\nframes 3\n"
                                           "dump " +
                                           d + "again.json\nquit\n";
  std::ostringstream out, err;
  const int rc = app::Main({"--headless", "--fast", "--seed", "5", "--data-dir", (dir / "data").string(), "--set",
                            "http=scripted", "--scene", "BreakShowcase", "--script", (dir / "script.txt").string()},
                           out, err);
  // Comes before the check of the return code, so even a failed run leaves no game state to the
  // next test.
  GameGlobals::ResetAll();
  ASSERT_EQ(rc, 0) << err.str();
  // With exceptions off, a missing or broken dump gives a discarded value instead of throwing,
  // which the check on the first dump reports as a plain failure.
  auto read = [&](const char* name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  };
  const auto before = read("before.json"), hit = read("hit.json"), after = read("after.json"),
             again = read("again.json");
  ASSERT_FALSE(before.is_discarded());
  EXPECT_TRUE(Has(before, "AdLevel/Wave/Target/Disc"));
  EXPECT_EQ(Pieces(before), 0) << "cut ahead of time, the pieces hidden";
  EXPECT_EQ(Pieces(hit), 0) << "two thirds of the hit points gone, still whole";
  EXPECT_GE(Pieces(after), 10) << "the third tap breaks it";
  EXPECT_TRUE(Has(after, "AdLevel/Wave/Target/Disc")) << "hidden in place, not removed";
  EXPECT_EQ(Pieces(again), Pieces(after)) << "a tap on the broken target breaks nothing more";
}

}  // namespace
