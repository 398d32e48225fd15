// The crash report's text, written without the process ending, and the next start's rename.
#include "engine/platform/CrashReporter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/CrashContext.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/LogRing.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/ExpectFaults.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {

// A file that can't be opened reads as an empty string, so the caller's comparison fails without
// an exception.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CrashReporterTest, TheReportHoldsCauseContextBacktraceAndTheLastLogLines) {
  const ExpectFaults declared{"the last thing that happened"};
  platform_test::TempFolder temp;
  Runtime rt;
  Random::SetSeed(424242);
  Scenes::Register("Arena7", [] {});
  Scenes::Load("Arena7");
  // Five steps put the frame count at 5, which the report's own frame line and both input lines
  // below must show.
  rt.StepFrames(5);
  Input::QueuePointer({PointerEvent::Kind::Down, {10, 20}});
  Input::SetKey("space", true);
  // The expected text has the error directly after the "oldest first" heading, so no older line
  // may be left in the ring.
  LogRing::Clear();
  Log::SetEnabled(false);  // a player's run: the log prints nothing, the report still has it
  Log::Error("the last thing that happened");
  Log::SetEnabled(true);
  const auto file = temp.path() / "report.txt";
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  CrashReporter::WriteReport(fd, "signal SIGSEGV (invalid memory access)");
  ::close(fd);
  const std::string text = Read(file);
  // Each part is searched for on its own, so the order of the parts and the changing values, such
  // as the time and the backtrace, are not pinned down.
  for (const char* part :
       {"Zarnok crash report\ncause: signal SIGSEGV (invalid memory access)\nunix time: ", "\nseed: 424242\n",
        "\nframe: 5\n", "\nscene: Arena7\n", "  frame 5: pointer down at 10 20\n", "  frame 5: key space down\n",
        "\nbacktrace:\n", "last log lines (oldest first):\n  [error] the last thing that happened\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << text;
}

TEST(CrashReporterTest, AnEarlierReportIsRenamedOnceSoItIsToldOnce) {
  platform_test::TempFolder temp;
  Runtime rt;
  // The report's new name is built from this clock as it reads locally: 10:20:30 at +01:00 gives
  // 102030, not the UTC 092030.
  ASSERT_TRUE(Clock::SetIso("2026-12-18T10:20:30+01:00"));
  EXPECT_FALSE(CrashReporter::TakeEarlierReport(temp.path()));
  std::ofstream(temp.path() / CrashReporter::kFileName) << "report";
  const auto taken = CrashReporter::TakeEarlierReport(temp.path());
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->filename(), "crash-report-20261218-102030.txt");
  EXPECT_EQ(Read(*taken), "report");
  // The rename took the file away from its fixed name, so a second call finds nothing to take.
  EXPECT_FALSE(CrashReporter::TakeEarlierReport(temp.path()));
  std::ofstream(temp.path() / CrashReporter::kFileName) << "second";
  // The time stamp is the same as before and that name is already taken, so the second report gets
  // "-2" and the first is not overwritten.
  EXPECT_EQ(CrashReporter::TakeEarlierReport(temp.path())->filename(), "crash-report-20261218-102030-2.txt");
}

TEST(CrashReporterTest, InstallAndUninstallPutTheHandlersBack) {
  platform_test::TempFolder temp;
  struct sigaction before {};
  // With a null new action, sigaction only reads the current one.
  sigaction(SIGSEGV, nullptr, &before);
  CrashReporter::Install(temp.path());
  EXPECT_TRUE(CrashReporter::Installed());
  struct sigaction during {};
  sigaction(SIGSEGV, nullptr, &during);
  EXPECT_NE(during.sa_handler, before.sa_handler);
  CrashReporter::Uninstall();
  struct sigaction after {};
  sigaction(SIGSEGV, nullptr, &after);
  // Compared with the handler found at the start and not with SIG_DFL, because something else in
  // the process may have set its own.
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_FALSE(CrashReporter::Installed());
}

}  // namespace
}  // namespace engine
