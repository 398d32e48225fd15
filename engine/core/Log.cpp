/*
 * Sends each log line to its readers. Both channels meet in Emit, which stores the line in the
 * LogRing, appends it to every live LogCapture, tells the fault watcher, and only then considers
 * printing. The Write methods work out the print flag from the switch and the console level; User
 * forces it and also queues the text for TakeUserMessages. The switch, levels, queue, captures and
 * watcher are shared by the whole process.
 */
#include "engine/core/Log.h"

#include <SDL2/SDL_log.h>
#ifdef __APPLE__
#include <TargetConditionals.h>
#endif

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/LogRing.h"

namespace engine {
namespace {
bool g_enabled = true;
LogLevel g_consoleLevel = LogLevel::Info;
// A phone's standard error goes nowhere: its system log is where lines are read.
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
bool g_platformLog = true;
#else
bool g_platformLog = false;
#endif
// Built on first use, so a line logged during another file's static initialization finds it ready.
std::vector<std::string>& UserMessages() {
  static std::vector<std::string> pending;
  return pending;
}
// Not owned: each capture adds itself when constructed and leaves when destroyed, and it cannot be
// copied, so the pointers stay valid.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
std::function<void(std::string_view)>& FaultWatcher() {
  static std::function<void(std::string_view)> watcher;
  return watcher;
}
}  // namespace

const char* LogPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warn] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "";
}

const char* LogPrefix(LogLevel level, LogChannel channel) {
  // In the order of LogLevel.
  static const char* const kGame[] = {"[game info] ", "[game warn] ", "[game error] "};
  if (channel == LogChannel::Program) return LogPrefix(level);
  // The level's value is the index, unchecked: Error is 2 and picks "[game error] ". A level added
  // to the enum needs its entry here.
  return kGame[static_cast<int>(level)];
}

void Log::Emit(LogChannel channel, LogLevel level, std::string_view message, bool print) {
  LogRing::Push(level, channel, message);  // kept for a crash report, whatever the switch says
  bool quiet = false;
  const LogLine line{level, std::string(message), channel};
  // One quiet capture is enough to stop printing: with a quiet outer capture and a loud inner one,
  // both keep the line and the console gets nothing.
  for (LogCapture* capture : Captures()) {
    capture->lines_.push_back(line);
    quiet = quiet || capture->quiet_;
  }
  // Runs before the print decision, so the watcher hears faults that are switched off or quieted.
  // It must not log a fault itself, since that would come straight back here.
  if (line.Fault() && FaultWatcher()) FaultWatcher()(message);
  if (!print || quiet) return;
  if (g_platformLog) {
    // SDL's log is the system's (logcat, the unified log); it marks the level itself.
    const SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                     : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                  : SDL_LOG_PRIORITY_INFO;
    // The game's channel keeps its mark there too.
    const char* channelMark = channel == LogChannel::Game ? "[game] " : "";
    // The message is passed as an argument, so a percent sign in it is not read as a format. The
    // copy supplies the ending zero that a string_view need not have.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s%s", channelMark, std::string(message).c_str());
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", LogPrefix(level, channel), static_cast<int>(message.size()), message.data());
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

// The comparison relies on the enum's order: with the console level at Warning (1), Info (0) is
// not printed but still reaches Emit.
void Log::Write(LogLevel level, std::string_view message) {
  Emit(LogChannel::Program, level, message, g_enabled && level >= g_consoleLevel);
}

void GameLog::Write(LogLevel level, std::string_view message) {
  Log::Emit(LogChannel::Game, level, message, g_enabled && level >= g_consoleLevel);
}
void GameLog::Info(std::string_view message) { Write(LogLevel::Info, message); }
void GameLog::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void GameLog::Error(std::string_view message) { Write(LogLevel::Error, message); }

// Passes over the switch and the console level, but a quiet capture still holds the line off the
// console; the queue receives it either way.
void Log::User(LogLevel level, std::string_view message) {
  Emit(LogChannel::Program, level, message, true);
  UserMessages().emplace_back(message);
}

std::vector<std::string> Log::TakeUserMessages() {
  std::vector<std::string> out;
  // The swap hands over the strings uncopied and leaves the queue empty, so each message is taken
  // once.
  out.swap(UserMessages());
  return out;
}

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }
void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
void Log::SetFaultWatcher(std::function<void(std::string_view)> watcher) { FaultWatcher() = std::move(watcher); }
void Log::SetPlatformLog(bool on) { g_platformLog = on; }
bool Log::PlatformLog() { return g_platformLog; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& captures = Captures();
  // Removes by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == LogLevel::Error) out.push_back(line.text);
  return out;
}

// An empty fragment is found in any text, so it gives true as soon as one line is held.
bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::ContainsError(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
  });
}

std::vector<std::string> LogCapture::Faults() const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.Fault()) out.push_back(line.text);
  return out;
}

size_t LogCapture::CountFaults() const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [](const LogLine& l) { return l.Fault(); }));
}

size_t LogCapture::CountErrors() const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

}  // namespace engine
