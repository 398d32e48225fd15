/*
 * Keeps the seed, frame, scene name and a ring of recent input events in fixed globals, and writes
 * them as text to a file descriptor. The setters and recorders overwrite these buffers as the
 * program runs, cutting long text to fit. Write only reads them, formatting numbers in a stack
 * buffer, so it needs neither the heap nor stdio.
 */
#include "engine/core/CrashContext.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct InputEvent {
  uint64_t frame = 0;
  char what[32] = {};  // "pointer down", "key space up", ...
  int x = 0, y = 0;
  bool pointer = false;
};

uint64_t g_seed = 0;
uint64_t g_frame = 0;
char g_scene[64] = {};
InputEvent g_events[CrashContext::kInputEvents];
// The slot to write next, and the number of filled slots, which stops growing at kInputEvents.
int g_nextEvent = 0, g_eventCount = 0;

// Appends what fits of `from` at `at` (always ending the text); the new end.
size_t Append(char* to, size_t size, size_t at, std::string_view from) {
  if (at >= size) return at;
  // One byte is kept for the terminator, so the 64-byte scene buffer holds at most 63 characters.
  const size_t n = std::min(from.size(), size - 1 - at);
  if (n > 0) std::memcpy(to + at, from.data(), n);
  to[at + n] = '\0';
  return at + n;
}

InputEvent& NextEvent() {
  InputEvent& e = g_events[g_nextEvent];
  g_nextEvent = (g_nextEvent + 1) % CrashContext::kInputEvents;
  g_eventCount = std::min(g_eventCount + 1, CrashContext::kInputEvents);
  // Clears the reused slot, or a key event could keep an old pointer flag and position.
  e = InputEvent{};
  e.frame = g_frame;
  return e;
}

}  // namespace

void CrashContext::SetSeed(uint64_t seed) { g_seed = seed; }
void CrashContext::SetFrame(uint64_t frame) { g_frame = frame; }
void CrashContext::SetScene(std::string_view name) { Append(g_scene, sizeof g_scene, 0, name); }

void CrashContext::RecordPointer(int kind, float x, float y) {
  static const char* kinds[] = {"pointer down", "pointer move", "pointer up"};
  InputEvent& e = NextEvent();
  Append(e.what, sizeof e.what, 0, kind >= 0 && kind < 3 ? kinds[kind] : "pointer");
  e.pointer = true;
  // Clamped before the cast, because converting a float outside the range of int is undefined.
  e.x = static_cast<int>(std::clamp(x, -1e6f, 1e6f));
  e.y = static_cast<int>(std::clamp(y, -1e6f, 1e6f));
}

void CrashContext::RecordKey(std::string_view name, bool down) {
  InputEvent& e = NextEvent();
  // "key NAME down": a long name is cut so that the direction always fits.
  const std::string_view prefix = "key ", suffix = down ? " down" : " up";
  // For "down" this leaves 31 - 4 - 5 = 22 characters of the name.
  const size_t room = sizeof e.what - 1 - prefix.size() - suffix.size();
  size_t at = Append(e.what, sizeof e.what, 0, prefix);
  at = Append(e.what, sizeof e.what, at, name.substr(0, room));
  Append(e.what, sizeof e.what, at, suffix);
}

void CrashContext::WriteText(int fd, const char* text, size_t length) {
  while (length > 0) {
    // write may take only part of the text, so the loop goes on from where it stopped and gives up
    // on an error.
    const ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<size_t>(n);
  }
}

void CrashContext::WriteText(int fd, const char* text) { WriteText(fd, text, std::strlen(text)); }

void CrashContext::WriteUnsigned(int fd, uint64_t value) {
  // Filled from the end; the largest uint64_t has 20 digits.
  char digits[24];
  int i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  WriteText(fd, digits + i, sizeof digits - static_cast<size_t>(i));
}

void CrashContext::WriteNumber(int fd, int64_t value) {
  if (value < 0) WriteText(fd, "-");
  // Negated as unsigned, since the magnitude of the smallest int64_t does not fit in int64_t.
  WriteUnsigned(fd, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
}

void CrashContext::Write(int fd) {
  WriteText(fd, "seed: ");
  WriteUnsigned(fd, g_seed);
  WriteText(fd, "\nframe: ");
  WriteUnsigned(fd, g_frame);
  WriteText(fd, "\nscene: ");
  WriteText(fd, g_scene);
  WriteText(fd, "\nlast input events (oldest first; screen pixels from the bottom left):\n");
  // After 40 events the next slot is 8 and the count 32, so the oldest is slot 8; after 5 events
  // it is slot 0.
  const int first = (g_nextEvent + kInputEvents - g_eventCount) % kInputEvents;
  for (int i = 0; i < g_eventCount; ++i) {
    const InputEvent& e = g_events[(first + i) % kInputEvents];
    WriteText(fd, "  frame ");
    WriteUnsigned(fd, e.frame);
    WriteText(fd, ": ");
    WriteText(fd, e.what);
    if (e.pointer) {
      WriteText(fd, " at ");
      WriteNumber(fd, e.x);
      WriteText(fd, " ");
      WriteNumber(fd, e.y);
    }
    WriteText(fd, "\n");
  }
}

}  // namespace engine
