#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// A crash leaves a report in the data folder, whatever the log switch says: on a fatal signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an exception that nothing caught,
// "crash-report.txt" gets the cause, a backtrace, the seed, the frame, the active scene, the last
// input events and the last log lines (engine::LogRing, engine::CrashContext); then the process
// ends as it would have without the reporter. The next start renames the report so that it is
// told once (TakeEarlierReport).
class CrashReporter {
 public:
  static constexpr const char* kFileName = "crash-report.txt";

  // Installs the handlers for reports in `dataFolder`; a second call moves them there.
  static void Install(const std::filesystem::path& dataFolder);
  // Puts back the handlers before Install.
  static void Uninstall();
  static bool Installed();

  // Writes a whole report for `cause` to a file descriptor (what the handlers do; async-signal-safe).
  static void WriteReport(int fd, const char* cause);

  // The report an earlier run left in `dataFolder`, renamed "crash-report-YYYYMMDD-HHMMSS.txt"
  // (local wall clock) so the next start does not tell it again: its new path, or nothing.
  static std::optional<std::filesystem::path> TakeEarlierReport(const std::filesystem::path& dataFolder);
};

}  // namespace engine
