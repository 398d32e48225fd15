#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date-time: 100 ns ticks since 0001-01-01T00:00:00 of its own clock, plus what the
// clock is (no zone, UTC, or local with a UTC offset). Comparisons look at the ticks only.
class DateTime {
 public:
  enum class Kind { Unspecified, Utc, Local };
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

  DateTime() = default;  // the minimum date, 0001-01-01T00:00:00, no zone
  static DateTime FromTicks(int64_t ticks, Kind kind = Kind::Unspecified, int offsetMinutes = 0);
  // Fields are not range-checked beyond what the calendar needs; use Parse for outside text.
  static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int64_t fractionTicks = 0, Kind kind = Kind::Unspecified, int offsetMinutes = 0);
  // The system clock as a local time with the machine's UTC offset.
  static DateTime LocalNow();
  // A Unix time (UTC seconds) shown on a local clock with the given offset.
  static DateTime FromUnixSeconds(double unixSeconds, int offsetMinutes);
  // The same from 100 ns ticks since 1970-01-01T00:00Z (exact).
  static DateTime FromUnixTicks(int64_t unixTicks, int offsetMinutes);
  static bool IsValidDate(int year, int month, int day);

  int64_t ticks() const { return ticks_; }
  Kind kind() const { return kind_; }
  int offsetMinutes() const { return offsetMinutes_; }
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
  // The UTC instant as Unix seconds (an unspecified clock counts as UTC).
  double ToUnixSeconds() const;

  DateTime AddTicks(int64_t ticks) const { return FromTicks(ticks_ + ticks, kind_, offsetMinutes_); }
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  double SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
  }

  auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }

  // The save file's form: no zone: "2019-01-01T00:00:00" (fraction digits only when present,
  // trailing zeros dropped); local: seven fraction digits and the offset
  // ("2026-12-18T11:43:40.1234567+01:00"); UTC: seven fraction digits and "Z".
  std::string ToIsoString() const;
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
