// The two channels of the log: the game's diagnostics are printed and captured at their levels
// but are never faults; an error of the program's channel is, and a test fails on one it did not
// declare.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogRing.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::GameLog;
using engine::Log;

TEST(LogChannels, TheGamesErrorsAreCapturedAtTheirLevelButAreNoFaults) {
  engine::LogCapture capture;
  GameLog::Error("开启");
  GameLog::Info("初始化空间");
  {
    // Only the program's error needs declaring; the game's error above stands outside this scope
    // and still does not fail the test.
    ExpectFaults faults{"no row \"IncomeText\""};
    Log::Error("Layouts/HomeScreen has no row \"IncomeText\"");
  }
  // Errors() holds both channels in the order logged, Faults() the program's alone.
  EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"开启", "Layouts/HomeScreen has no row \"IncomeText\""}));
  EXPECT_EQ(capture.Faults(), std::vector<std::string>{"Layouts/HomeScreen has no row \"IncomeText\""});
  EXPECT_EQ(capture.CountFaults(), 1u);
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Info);
  EXPECT_EQ(capture.Lines()[1].channel, engine::LogChannel::Game);
  // The crash report tells them apart too.
  const std::vector<std::string> ring = engine::LogRing::Lines();
  // The ring may also hold lines logged earlier, so the three of this test are counted from its
  // end.
  ASSERT_GE(ring.size(), 3u);
  EXPECT_EQ(ring[ring.size() - 3], "[game error] 开启");
  EXPECT_EQ(ring[ring.size() - 1], "[error] Layouts/HomeScreen has no row \"IncomeText\"");
}

TEST(LogChannels, ADeclaredScopeTakesOnlyTheFaultsItNames) {
  ExpectFaults outer{"template"};
  {
    ExpectFaults inner{"not found"};
    Log::Error("Asset 'Pictures/Gun' (Texture) not found");
    // Lacks "not found", so the inner scope passes it by and the outer one takes it, by the word
    // "template".
    Log::Error("Template 'Pieces/Box' was not built in the template store");
    Log::Warning("a warning is no fault");
    EXPECT_EQ(inner.Seen(), std::vector<std::string>{"Asset 'Pictures/Gun' (Texture) not found"});
  }
  EXPECT_EQ(outer.Seen(), std::vector<std::string>{"Template 'Pieces/Box' was not built in the template store"});
}

// Run only in a child of this binary (below): its fault is declared by nobody.
TEST(LogChannels, DISABLED_AnUndeclaredFault) { Log::Error("Scene 'Nowhere' does not exist; nothing was loaded"); }
// Fails as well, because a declared fault that never comes counts against the test.
TEST(LogChannels, DISABLED_ADeclaredFaultThatNeverCame) { ExpectFaults faults{"has no label"}; }
TEST(LogChannels, DISABLED_OnlyTheGamesErrors) { GameLog::Error("关闭"); }

// The status stays -1 when the pipe cannot be opened, and is -1 too when the child did not exit
// normally, so it cannot be mistaken for an exit code of 0 or 1.
struct Child {
  int status = -1;
  std::string output;
};

Child RunThisBinary(const std::string& test) {
  // The path names this process by number because popen starts a shell, and "/proc/self" would be
  // resolved in the child. Errors are merged into the output so that fault messages printed there
  // can be searched.
  const std::string command = "/proc/" + std::to_string(::getpid()) +
                              "/exe --gtest_also_run_disabled_tests --gtest_filter=LogChannels." + test + " 2>&1";
  Child child;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return child;
  std::array<char, 512> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) child.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return child;
}

// The failures wanted here would fail this run too, so each happens in a child process. The
// DISABLED_ prefix keeps those tests out of ordinary runs, and the filter picks one at a time.
TEST(LogChannels, ATestFailsOnAFaultItDidNotDeclareAndOnADeclaredOneThatNeverCame) {
  struct Case {
    const char* test;
    int status;
    const char* says;
  };
  for (const Case& c :
       {Case{"DISABLED_AnUndeclaredFault", 1, "a fault the test did not declare: Scene 'Nowhere' does not exist"},
        Case{"DISABLED_ADeclaredFaultThatNeverCame", 1, "the declared fault \"has no label\" did not happen"},
        Case{"DISABLED_OnlyTheGamesErrors", 0, "[  PASSED  ] 1 test"}}) {
    SCOPED_TRACE(c.test);
    const Child child = RunThisBinary(c.test);
    EXPECT_EQ(child.status, c.status) << child.output;
    // The text matters as well as the status: a filter that matched no test could also exit with
    // 0, but would not report one test passed.
    EXPECT_NE(child.output.find(c.says), std::string::npos) << child.output;
  }
}

}  // namespace
