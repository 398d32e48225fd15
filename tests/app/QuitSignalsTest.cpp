// SIGTERM, SIGINT and SIGHUP end the game through its quit path: what was played since the last
// focus loss is saved, headless and in the window alike, and the exit code names the signal.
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
  int signal;
  bool window;
};

std::string Describe(const Case& c) {
  const char* name = c.signal == SIGTERM ? "Term" : c.signal == SIGINT ? "Int" : "Hup";
  return std::string(name) + (c.window ? "InTheWindow" : "Headless");
}
void PrintTo(const Case& c, std::ostream* out) { *out << Describe(c); }
std::string Name(const ::testing::TestParamInfo<Case>& p) { return Describe(p.param); }

class QuitSignalsTest : public ::testing::TestWithParam<Case> {};

TEST_P(QuitSignalsTest, TheGameIsSavedOnceAndTheRunEnds) {
  const Case c = GetParam();
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  app_test::PlantOneGunSave(data);
  // A purchase, then a long wait: no focus loss saves it before the signal comes.
  const fs::path ready = dir.path() / "ready.json";
  std::ofstream(dir.path() / "script.txt")
      << "wait 5\ntap 540 1760\nwait 1\ndump " << ready.string() << "\nwait 100000\n";
  app_test::ChildRun run(dir.path(),
                         {"--fast", "--seed", "4", "--now", "2026-12-18T10:00:00+01:00", "--data-dir", data.string(),
                          "--set", "http=scripted", "--script", (dir.path() / "script.txt").string()},
                         c.window);
  ASSERT_TRUE(run.WaitForFile(ready, 120)) << run.Log();
  run.Signal(c.signal);
  const int status = run.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                 << run.Log();
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << run.Log();
  app_test::WithSavedData(
      data,
      [](SaveDataCom& s) {
        EXPECT_EQ(app_test::GunsPlaced(s), 2) << "the bought gun was saved";
        EXPECT_LT(s.CoinsNum, 12345);
        EXPECT_EQ(s.LastQuitGameTime.year(), 2026);
      },
      false);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest,
                         ::testing::Values(Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false},
                                           Case{SIGTERM, true}, Case{SIGINT, true}, Case{SIGHUP, true}),
                         Name);

}  // namespace
