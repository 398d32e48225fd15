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

  // Seconds beyond the tick range (or not a number) are held at its ends (NaN reads as 0).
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

// A calendar date-time: 100 ns ticks since 0001-01-01T00:00:00 of its own clock, plus what the
// clock is (no zone, UTC, or local with a UTC offset). Two values that both know their offset
// compare (and subtract) as instants; otherwise their wall-clock readings are compared.
// Readings stay within 0001-01-01T00:00:00 .. 9999-12-31T23:59:59.9999999, the years the text
// form holds: arithmetic past either end stops there, and offsets stay within ±18:59.
class DateTime {
 public:
  enum class Kind { Unspecified, Utc, Local };
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
  // The last tick of 9999-12-31 (3,155,378,975,999,999,999 ticks from 0001-01-01).
  static constexpr int64_t kMaxTicks = 3'155'378'976'000'000'000 - 1;
  static constexpr int kMaxOffsetMinutes = 18 * 60 + 59;
  static DateTime MaxValue() { return FromTicks(kMaxTicks); }

  DateTime() = default;  // the minimum date, 0001-01-01T00:00:00, no zone
  static DateTime FromTicks(int64_t ticks, Kind kind = Kind::Unspecified, int offsetMinutes = 0);
  // Fields are not range-checked beyond what the calendar needs; use Parse for outside text.
  static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int64_t fractionTicks = 0, Kind kind = Kind::Unspecified, int offsetMinutes = 0);
  // Now on the engine's wall clock (engine::Clock: set by --now, advancing with real time), as a
  // local time with its UTC offset. Every "now" of the game reads this.
  static DateTime Now();
  // The machine's clock as a local time with the machine's UTC offset (bypasses the wall clock).
  static DateTime LocalNow();
  // A Unix time (UTC seconds) shown on a local clock with the given offset.
  static DateTime FromUnixSeconds(double unixSeconds, int offsetMinutes);
  // The same from 100 ns ticks since 1970-01-01T00:00Z (exact).
  static DateTime FromUnixTicks(int64_t unixTicks, int offsetMinutes);
  static bool IsValidDate(int year, int month, int day);
  // FromFields with an optional offset: with one, a local clock value; without, no zone.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int64_t fractionTicks = 0, std::optional<int> offsetMinutes = std::nullopt);

  int64_t ticks() const { return ticks_; }
  Kind kind() const { return kind_; }
  int offsetMinutes() const { return offsetMinutes_; }
  bool hasOffset() const { return kind_ != Kind::Unspecified; }
  // Wall-clock ticks since 1970-01-01T00:00 of this clock, and the UTC instant in the same unit.
  int64_t localTicks() const;
  int64_t utcTicks() const { return localTicks() - offsetMinutes_ * TimeSpan::kTicksPerMinute; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(TimeOfDay() / (kTicksPerSecond * 3600)); }
  int minute() const { return static_cast<int>(TimeOfDay() / (kTicksPerSecond * 60) % 60); }
  int second() const { return static_cast<int>(TimeOfDay() / kTicksPerSecond % 60); }
  int64_t fractionTicks() const { return ticks_ % kTicksPerSecond; }
  int dayOfWeek() const;  // Sunday 0 .. Saturday 6
  int dayOfYear() const;  // 1 ..
  DateTime Date() const { return FromTicks(ticks_ - TimeOfDay(), kind_, offsetMinutes_); }
  // The UTC instant as Unix seconds (a time of no stated kind counts as UTC).
  double ToUnixSeconds() const;

  DateTime AddTicks(int64_t ticks) const;
  DateTime Plus(TimeSpan span) const { return AddTicks(span.ticks); }
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  double SecondsSince(const DateTime& earlier) const { return (*this - earlier).totalSeconds(); }

  friend TimeSpan operator-(const DateTime& a, const DateTime& b);
  friend bool operator==(const DateTime& a, const DateTime& b) { return (a - b).ticks == 0; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return (a - b).ticks <=> 0; }

  // The save file's form: no zone: "2019-01-01T00:00:00" (fraction digits only when present,
  // trailing zeros dropped); local: seven fraction digits and the offset
  // ("2026-12-18T11:43:40.1234567+01:00"); UTC: seven fraction digits and "Z".
  std::string ToIsoString() const;
  std::string ToIso() const { return ToIsoString(); }
  // Any ISO 8601 date or date-time: extended or basic form, 'T' or a space, optional seconds
  // and fraction (any number of digits; beyond 7 rounded), optional "Z" or +hh[:mm] / -hh[:mm].
  static std::optional<DateTime> Parse(std::string_view text);

 private:
  int64_t TimeOfDay() const { return ticks_ % kTicksPerDay; }
  int64_t ticks_ = 0;
  Kind kind_ = Kind::Unspecified;
  int offsetMinutes_ = 0;
};

}  // namespace engine
