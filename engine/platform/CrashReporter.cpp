#include "engine/platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/CrashContext.h"
#include "engine/core/LogRing.h"
#include "engine/platform/DateTime.h"

namespace engine {
namespace {

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kFatalCount = sizeof kFatal / sizeof kFatal[0];

// Everything a handler needs is ready before a crash: the path, a stack of its own (a stack
// overflow leaves none), the handlers it replaced.
char g_path[4096] = {};
bool g_installed = false;
volatile sig_atomic_t g_reported = 0;
struct sigaction g_before[kFatalCount];
std::terminate_handler g_terminateBefore = nullptr;
std::vector<char> g_altStack;

const char* Describe(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "signal SIGSEGV (invalid memory access)";
    case SIGBUS:
      return "signal SIGBUS (bus error)";
    case SIGFPE:
      return "signal SIGFPE (arithmetic error)";
    case SIGILL:
      return "signal SIGILL (illegal instruction)";
    case SIGABRT:
      return "signal SIGABRT (abort)";
  }
  return "a fatal signal";
}

// Writes the report once per process; later crashes (the abort after a report) add nothing.
void Report(const char* cause) {
  if (g_reported) return;
  g_reported = 1;
  // A link planted at the report's place is not followed; a pipe there does not hold the end up.
  const int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return;
  CrashReporter::WriteReport(fd, cause);
  ::fsync(fd);
  ::close(fd);
}

void OnFatalSignal(int signal) {
  Report(Describe(signal));
  // End as the signal would have ended the process without us.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(signal, &plain, nullptr);
  ::raise(signal);
}

[[noreturn]] void OnTerminate() {
  std::string cause = "an exception nothing caught";
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      cause += ": ";
      cause += x.what();
    } catch (...) {
    }
  } else {
    cause = "std::terminate without an exception";
  }
  Report(cause.c_str());
  std::abort();
}

void WriteLogLine(const char* line, size_t length, void* user) {
  const int fd = *static_cast<int*>(user);
  CrashContext::WriteText(fd, "  ");
  CrashContext::WriteText(fd, line, length);
  CrashContext::WriteText(fd, "\n");
}

}  // namespace

void CrashReporter::WriteReport(int fd, const char* cause) {
  CrashContext::WriteText(fd, "Zarnok crash report\ncause: ");
  CrashContext::WriteText(fd, cause);
  CrashContext::WriteText(fd, "\nunix time: ");
  CrashContext::WriteNumber(fd, static_cast<int64_t>(::time(nullptr)));
  CrashContext::WriteText(fd, "\n");
  CrashContext::Write(fd);
  CrashContext::WriteText(fd, "backtrace:\n");
  void* frames[64];
  const int depth = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, depth, fd);
  CrashContext::WriteText(fd, "last log lines (oldest first):\n");
  LogRing::ForEach(&WriteLogLine, &fd);
}

void CrashReporter::Install(const std::filesystem::path& dataFolder) {
  const std::string path = (dataFolder / kFileName).string();
  std::snprintf(g_path, sizeof g_path, "%s", path.c_str());
  g_reported = 0;
  if (g_installed) return;
  // The first backtrace loads what it needs; a handler must not be the one to do that.
  void* warm[1];
  ::backtrace(warm, 1);
  g_altStack.assign(std::max<size_t>(SIGSTKSZ, 64 * 1024), 0);
  stack_t stack{};
  stack.ss_sp = g_altStack.data();
  stack.ss_size = g_altStack.size();
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = &OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (int i = 0; i < kFatalCount; ++i) ::sigaction(kFatal[i], &action, &g_before[i]);
  g_terminateBefore = std::set_terminate(&OnTerminate);
  g_installed = true;
}

void CrashReporter::Uninstall() {
  if (!g_installed) return;
  for (int i = 0; i < kFatalCount; ++i) ::sigaction(kFatal[i], &g_before[i], nullptr);
  std::set_terminate(g_terminateBefore);
  stack_t none{};
  none.ss_flags = SS_DISABLE;
  ::sigaltstack(&none, nullptr);
  g_installed = false;
}

bool CrashReporter::Installed() { return g_installed; }

std::optional<std::filesystem::path> CrashReporter::TakeEarlierReport(const std::filesystem::path& dataFolder) {
  const std::filesystem::path report = dataFolder / kFileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(report, ec)) return std::nullopt;
  const DateTime now = DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                now.minute(), now.second());
  std::filesystem::path target = dataFolder / ("crash-report-" + std::string(stamp) + ".txt");
  for (int n = 2; std::filesystem::exists(target, ec); ++n)
    target = dataFolder / ("crash-report-" + std::string(stamp) + "-" + std::to_string(n) + ".txt");
  std::filesystem::rename(report, target, ec);
  if (ec) return report;  // it stays where it is; still tell the player
  return target;
}

}  // namespace engine
