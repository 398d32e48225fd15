#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in ticks of 100 ns.
struct TimeSpan {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;
  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds);
  double totalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  double totalHours() const { return static_cast<double>(ticks) / (3600 * kTicksPerSecond); }
  double totalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double totalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  // Whole parts, truncated toward zero: days, then hours 0..23, minutes and seconds 0..59.
  int days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int hours() const { return static_cast<int>(ticks / (3600 * kTicksPerSecond) % 24); }
  int minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  int seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  auto operator<=>(const TimeSpan&) const = default;
};

// A local calendar date-time, with the UTC offset it was taken at (clock values) or without
// one (fixed dates such as defaults read from a file).
class DateTime {
 public:
  DateTime() = default;
  // Out-of-range parts are not checked here; Parse checks what it reads.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int64_t fractionTicks = 0, std::optional<int> offsetMinutes = std::nullopt);
  // ISO 8601: "2026-12-18", "2026-12-18T11:43:40", with an optional fraction of up to 7 digits
  // and "Z" or "+01:00"; a space may stand for the "T". Nullopt when unreadable.
  static std::optional<DateTime> Parse(std::string_view text);

  int year() const;
  int month() const;  // 1..12
  int day() const;    // 1..31
  int hour() const;
  int minute() const;
  int second() const;
  int64_t fractionTicks() const;  // 0..9,999,999
  int dayOfWeek() const;          // 0 Sunday .. 6 Saturday
  int dayOfYear() const;          // 1..366
  bool hasOffset() const { return hasOffset_; }
  int offsetMinutes() const { return offsetMinutes_; }

  // Wall-clock ticks since 1970-01-01T00:00 local, and the instant in UTC when the offset is known.
  int64_t localTicks() const { return localTicks_; }
  int64_t utcTicks() const { return localTicks_ - offsetMinutes_ * TimeSpan::kTicksPerMinute; }
  DateTime Date() const;
  DateTime Plus(TimeSpan span) const;
  DateTime AddSeconds(double seconds) const { return Plus(TimeSpan::FromSeconds(seconds)); }
  DateTime AddDays(double days) const { return Plus(TimeSpan::FromSeconds(days * 86400.0)); }

  // "2026-12-18T11:43:40.1234567+01:00": the fraction only when not zero, trailing zeros
  // dropped; the offset only when known.
  std::string ToIso() const;

  // Two clock values compare as instants; otherwise their wall-clock readings are compared.
  friend TimeSpan operator-(const DateTime& a, const DateTime& b);
  friend bool operator==(const DateTime& a, const DateTime& b) { return (a - b).ticks == 0; }
  friend bool operator<(const DateTime& a, const DateTime& b) { return (a - b).ticks < 0; }
  friend bool operator>(const DateTime& a, const DateTime& b) { return b < a; }
  friend bool operator<=(const DateTime& a, const DateTime& b) { return !(b < a); }
  friend bool operator>=(const DateTime& a, const DateTime& b) { return !(a < b); }

 private:
  int64_t localTicks_ = 0;
  int offsetMinutes_ = 0;
  bool hasOffset_ = false;
};

}  // namespace engine
