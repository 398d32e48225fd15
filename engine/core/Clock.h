#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The wall clock: every "now" of the game reads it. It starts at the machine's time (or the
// time it is set to, e.g. the runner's --now) and advances with the runtime's real time
// (Time::realTime), so stepped runs see simulated time pass. Its local reading stays within
// 0001-01-01T00:00:00 .. 9999-12-31T23:59:59 (it stops there), the years a saved date holds. Calendar arithmetic on
// these readings is engine/platform's DateTime (DateTime::FromUnixSeconds(UnixSeconds(), OffsetMinutes())).
class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  // Now in UTC: ticks of 100 ns since 1970-01-01T00:00Z, and the same in seconds.
  static int64_t UnixTicks();
  static double UnixSeconds();
  // The local clock's offset from UTC.
  static int OffsetMinutes();

  // The local calendar reading of now.
  struct Local {
    int year, month, day, hour, minute, second;
    int64_t fractionTicks;
    int dayOfWeek;  // 0 Sunday .. 6 Saturday
    int dayOfYear;  // 1 ..
    int offsetMinutes;
  };
  static Local LocalNow();
  static Local ToLocal(int64_t unixTicks, int offsetMinutes);
  // "2026-12-18T11:43:40.1234567+01:00" (the fraction without trailing zeros, none when zero).
  static std::string NowIso();
  static std::string FormatIso(int64_t unixTicks, int offsetMinutes);

  // From this moment the clock reads `unixTicks` plus the real time that passes.
  static void Set(int64_t unixTicks, int offsetMinutes);
  // An ISO 8601 local date-time ("2026-12-18T10:00:00+01:00", "2026-12-18 10:00", "...Z");
  // without an offset the machine's is taken. False (and nothing changes) when unreadable.
  static bool SetIso(std::string_view text);
  static bool ParseIso(std::string_view text, int64_t& unixTicks, int& offsetMinutes);
  static void SetToSystemTime();
  // The machine's clock and UTC offset.
  static int64_t SystemUnixTicks();
  static int SystemOffsetMinutes();
};

}  // namespace engine
