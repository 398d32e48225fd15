#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Two channels. The program's (Log) says what is wrong with the program or its data: an error
// there is a fault (a missing asset or template, unset wiring, an exception out of a hook, a
// refused file), and tests fail on one they did not declare. The game's (GameLog) carries the
// game's own diagnostics at the levels the game gives them; none of them is a fault.
enum class LogChannel { Program, Game };

// The engine's log. One global switch (the game's debug switch) decides whether lines reach the
// console; capture sinks receive every line whatever it says. What the player must read (no
// display, no sound device, no font, the save cannot be read or written) goes through User and
// is printed even with the switch off.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  static void User(LogLevel level, std::string_view message);
  // The User lines since the last call, oldest first: a window shows them as well.
  static std::vector<std::string> TakeUserMessages();

  // Off: no line but User ones reaches the console.
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // Lines below this level are not printed to stderr (they still reach capture sinks).
  static void SetConsoleLevel(LogLevel level);
  // Printed lines go to the platform's log (SDL_LogMessage: logcat on Android, the unified log
  // on iOS) instead of stderr: on by default where the platform has such a log and stderr is
  // read by nobody, off on a desktop.
  static void SetPlatformLog(bool on);
  static bool PlatformLog();

  // Called with the text of every fault as it is logged, from the thread that logs it (the test
  // support's fault check). One watcher at a time; an empty function removes it.
  static void SetFaultWatcher(std::function<void(std::string_view)> watcher);

 private:
  friend class GameLog;
  static void Emit(LogChannel channel, LogLevel level, std::string_view message, bool print);
};

// The game's diagnostic channel: printed after "[game error] " and the like, never a fault.
class GameLog {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
};

struct LogLine {
  LogLevel level;
  std::string text;
  LogChannel channel = LogChannel::Program;
  bool Fault() const { return level == LogLevel::Error && channel == LogChannel::Program; }
};

// Collects every line logged while it lives. Nested captures all receive the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  // Error lines of both channels.
  std::vector<std::string> Errors() const;
  bool Contains(std::string_view fragment) const;
  bool ContainsError(std::string_view fragment) const;
  size_t CountErrors() const;
  // Error lines of the program's channel only.
  std::vector<std::string> Faults() const;
  size_t CountFaults() const;
  void Clear() { lines_.clear(); }
  // While set, captured lines are not printed to stderr.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  bool Quiet() const { return quiet_; }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  bool quiet_ = true;
};

}  // namespace engine
