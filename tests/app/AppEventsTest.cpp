// What a phone's system tells the app, played through the runner (the script's "app" command has
// the window's SDL events queued as SDL on Android sends them): sent to the background, short of
// memory or ended, the game saves what was played, so a kill that follows (a phone's way) loses
// nothing. Without such news the same kill loses the purchase: the news is what saved it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/SaveDataCom.h"
#include "tests/TempFolder.h"
#include "tests/app/ChildRun.h"
#include "tests/app/SavedData.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  const char* event;  // empty: no news before the kill
  bool window;
  bool ends;   // the run ends by itself (the system ended the app)
  bool saved;  // the bought gun is in the save afterwards
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
std::string Name(const ::testing::TestParamInfo<Case>& p) { return p.param.name; }

class AppEvents : public ::testing::TestWithParam<Case> {};

TEST_P(AppEvents, WhatWasPlayedIsSaved) {
  const Case c = GetParam();
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  app_test::PlantOneGunSave(data);
  // A purchase, the system's news, then a long wait in which nothing else saves.
  const fs::path ready = dir.path() / "ready.json";
  std::ofstream script(dir.path() / "script.txt");
  script << "wait 5\ntap 540 1760\nwait 1\n";
  if (*c.event) script << "app " << c.event << "\n";
  script << "frames 3\ndump " << ready.string() << "\nwait 100000\n";
  script.close();
  app_test::ChildRun run(dir.path(),
                         {"--fast", "--seed", "4", "--now", "2026-12-18T10:00:00+01:00", "--data-dir", data.string(),
                          "--set", "http=scripted", "--script", (dir.path() / "script.txt").string()},
                         c.window);
  if (c.ends) {
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << run.Log();
    EXPECT_EQ(WEXITSTATUS(status), 0) << run.Log();
    EXPECT_FALSE(fs::exists(ready)) << "the run ended at the news";
  } else {
    ASSERT_TRUE(run.WaitForFile(ready, 120)) << run.Log();
    run.Signal(SIGKILL);
    run.Wait();
  }
  EXPECT_EQ(run.Log().find("GL error"), std::string::npos) << run.Log();
  app_test::WithSavedData(
      data,
      [&](SaveDataCom& s) { EXPECT_EQ(app_test::GunsPlaced(s), c.saved ? 2 : 1) << "the bought gun in the save"; },
      false);
}

INSTANTIATE_TEST_SUITE_P(Events, AppEvents,
                         ::testing::Values(Case{"BackgroundInTheWindow", "background", true, false, true},
                                           Case{"LowMemoryInTheWindow", "lowmemory", true, false, true},
                                           Case{"TerminateInTheWindow", "terminate", true, true, true},
                                           Case{"NoNewsInTheWindow", "", true, false, false},
                                           Case{"BackgroundHeadless", "background", false, false, true},
                                           Case{"TerminateHeadless", "terminate", false, true, true}),
                         Name);

}  // namespace
