// A crash in a test build (the script's "crash" command) leaves a report in the data folder, and
// the next start says where it is, once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TempFolder.h"
#include "tests/app/ChildRun.h"

namespace fs = std::filesystem;

namespace {

// Each Case drives three child runs over one data folder: the first crashes by script, the second
// must name the report and move it, the third must stay silent. All three share the same
// arguments, so rewriting the script file is what changes a run's behaviour. Their order matters,
// since each run starts from the files the one before it left.
struct Case {
  const char* kind;
  int signal;         // the signal the process ends by
  const char* cause;  // the report's cause line
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.kind; }

// A file that can't be opened reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CrashReportTest : public ::testing::TestWithParam<Case> {};

TEST_P(CrashReportTest, ACrashLeavesAReportThatTheNextStartTellsOnce) {
  const Case c = GetParam();
  test_support::TempFolder dir;
  const fs::path data = dir.path() / "data";
  const fs::path script = dir.path() / "script.txt";
  // The temporary stream closes at the end of the statement, so the script is complete before the
  // child starts.
  std::ofstream(script) << "wait 5\ntap 540 1760\nwait 0.5\ncrash " << c.kind << "\nquit\n";
  const std::vector<std::string> args = {"--fast", "--seed",        "987654321", "--data-dir",   data.string(),
                                         "--set",  "http=scripted", "--script",  script.string()};
  {
    app_test::ChildRun run(dir.path(), args, false);
    const int status = run.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << "\n" << run.Log();
    // A child killed at the time limit also counts as signalled, so the number must match too.
    EXPECT_EQ(WTERMSIG(status), c.signal) << run.Log();
  }
  const fs::path report = data / "crash-report.txt";
  ASSERT_TRUE(fs::exists(report));
  const std::string text = Read(report);
  EXPECT_NE(text.find(std::string("cause: ") + c.cause), std::string::npos) << text;
  EXPECT_NE(text.find("seed: 987654321\n"), std::string::npos) << text;
  // Three digits without a leading zero: frame 100 or later.
  EXPECT_TRUE(std::regex_search(text, std::regex("frame: [1-9][0-9]{2,}\n"))) << text;
  EXPECT_NE(text.find("scene: demo\n"), std::string::npos) << text;
  // The report counts y from the opposite edge to the script's tap: 1920 - 1760 = 160.
  EXPECT_TRUE(std::regex_search(text, std::regex("frame [0-9]+: pointer down at 540 160\n"))) << text;
  EXPECT_TRUE(std::regex_search(text, std::regex("backtrace:\n(.+\n){3,}last log lines"))) << text;
  EXPECT_NE(text.find("  [info] "), std::string::npos) << text;

  // The next start tells where the report is and keeps it under a name of its own.
  std::ofstream(script) << "frames 3\nquit\n";
  std::string renamed;
  {
    app_test::ChildRun run(dir.path(), args, false);
    const int status = run.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.Log();
    std::smatch m;
    // The match keeps iterators into this string, so it needs a name and must outlive `m`.
    const std::string log = run.Log();
    ASSERT_TRUE(std::regex_search(log, m, std::regex("The last run ended in a crash. Its report is (.+)\\.\n"))) << log;
    renamed = m[1];
  }
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(Read(renamed), text);
  EXPECT_EQ(fs::path(renamed).parent_path(), data);
  app_test::ChildRun again(dir.path(), args, false);
  EXPECT_EQ(again.Wait(), 0);
  EXPECT_EQ(again.Log().find("ended in a crash"), std::string::npos) << "told once";
}

// An uncaught exception ends in abort() by default, so two kinds share SIGABRT and only the cause
// line separates them.
INSTANTIATE_TEST_SUITE_P(Kinds, CrashReportTest,
                         ::testing::Values(Case{"segv", SIGSEGV, "signal SIGSEGV (invalid memory access)"},
                                           Case{"abort", SIGABRT, "signal SIGABRT (abort)"},
                                           Case{"exception", SIGABRT,
                                                "an exception nothing caught: a deliberate crash from the script"}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.kind); });

}  // namespace
