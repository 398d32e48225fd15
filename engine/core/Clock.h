#pragma once

#include "engine/core/DateTime.h"

namespace engine {

// The wall clock: every "now" of the game reads it. It starts at the machine's local time (or
// the time it is set to, e.g. the runner's --now) and advances with the runtime's real time
// (Time::realTime), so stepped runs see simulated time pass.
class Clock {
 public:
  static DateTime Now();  // local, with its UTC offset
  static DateTime UtcNow();
  static DateTime Today() { return Now().Date(); }
  // From this moment the clock reads `now` plus the real time that passes; a value without
  // an offset gets the machine's current one.
  static void Set(const DateTime& now);
  static void SetToSystemTime();
  // The machine's local time and UTC offset, read from the system clock.
  static DateTime SystemNow();
};

}  // namespace engine
