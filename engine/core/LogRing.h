#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel;
enum class LogChannel;

// What leads a line of that level, in the console and in a crash report ("[error] "; the game's
// channel: "[game error] ").
const char* LogPrefix(LogLevel level);
const char* LogPrefix(LogLevel level, LogChannel channel);

// The last few hundred log lines, kept in memory whatever the log switch says, so a crash report
// can tell what led to it. The memory is fixed: a crash handler reads it without allocating.
// Lines longer than kLineBytes are cut.
class LogRing {
 public:
  static constexpr size_t kLines = 300;
  static constexpr size_t kLineBytes = 240;

  static void Push(LogLevel level, std::string_view text);
  static void Push(LogLevel level, LogChannel channel, std::string_view text);
  // Calls `fn` for each kept line ("[level] text"), oldest first; allocates nothing.
  static void ForEach(void (*fn)(const char* line, size_t length, void* user), void* user);
  // The kept lines, oldest first (for tests).
  static std::vector<std::string> Lines();
  static void Clear();
};

}  // namespace engine
