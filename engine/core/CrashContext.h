#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// What a crash report tells besides the log: the random seed, the frame, the active scene and
// the last input events. The engine keeps it up to date as it runs; the memory is fixed, so a
// crash handler writes it out without allocating.
class CrashContext {
 public:
  static constexpr int kInputEvents = 32;

  static void SetSeed(uint64_t seed);
  static void SetFrame(uint64_t frame);
  static void SetScene(std::string_view name);
  // Pointer kinds as in PointerEvent (down, move, up); positions in screen pixels.
  static void RecordPointer(int kind, float x, float y);
  static void RecordKey(std::string_view name, bool down);

  // Writes "seed: ...", "frame: ...", "scene: ..." and the input events, oldest first, as text
  // lines to a file descriptor. Async-signal-safe: only write(2) and fixed memory.
  static void Write(int fd);
  // Text helpers for crash handlers (async-signal-safe): a text, a whole number.
  static void WriteText(int fd, const char* text);
  static void WriteText(int fd, const char* text, size_t length);
  static void WriteNumber(int fd, int64_t value);
  static void WriteUnsigned(int fd, uint64_t value);
};

}  // namespace engine
