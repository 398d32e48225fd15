#include "engine/core/LogRing.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Line {
  size_t length = 0;
  char text[LogRing::kLineBytes];
};

// Static storage: there from the first line to the process's end, crash handlers included.
Line g_lines[LogRing::kLines];
size_t g_next = 0;   // the slot the next line goes to
size_t g_count = 0;  // lines kept, at most kLines

}  // namespace

void LogRing::Push(LogLevel level, std::string_view text) { Push(level, LogChannel::Program, text); }

void LogRing::Push(LogLevel level, LogChannel channel, std::string_view text) {
  Line& line = g_lines[g_next];
  const char* prefix = LogPrefix(level, channel);
  const size_t p = std::strlen(prefix);
  const size_t n = std::min(text.size(), kLineBytes - p);
  std::memcpy(line.text, prefix, p);
  if (n > 0) std::memcpy(line.text + p, text.data(), n);
  line.length = p + n;
  g_next = (g_next + 1) % kLines;
  g_count = std::min(g_count + 1, kLines);
}

void LogRing::ForEach(void (*fn)(const char* line, size_t length, void* user), void* user) {
  const size_t first = (g_next + kLines - g_count) % kLines;
  for (size_t i = 0; i < g_count; ++i) {
    const Line& line = g_lines[(first + i) % kLines];
    fn(line.text, line.length, user);
  }
}

std::vector<std::string> LogRing::Lines() {
  std::vector<std::string> out;
  ForEach([](const char* line, size_t length,
             void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(line, length); },
          &out);
  return out;
}

void LogRing::Clear() {
  g_next = 0;
  g_count = 0;
}

}  // namespace engine
