/*
 * Converts between calendar fields, Unix time, ISO 8601 text and a count of 100 ns ticks since
 * 0001-01-01. The ticks count the value's own wall clock, and the offset is stored beside them, to
 * be subtracted when a UTC instant is needed. Construction and arithmetic end in FromTicks, which
 * holds the value in range, so the field getters can divide without caring about negative ticks.
 * Parse checks its input and returns nothing for bad text, whereas FromFields relies on its
 * callers for a valid month and day.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "engine/core/CivilDate.h"
#include "engine/core/Clock.h"

namespace engine {
namespace {

// Ticks from seconds, held at the int64 range (NaN reads as 0): llround of a value outside it
// has no defined result.
int64_t TicksOf(double seconds) {
  const double ticks = seconds * static_cast<double>(DateTime::kTicksPerSecond);
  if (!(ticks == ticks)) return 0;
  // The bounds sit just inside the int64 range, about 9.223e18, because INT64_MAX has no exact
  // double.
  if (ticks >= 9.2e18) return INT64_MAX;
  if (ticks <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::llround(ticks));
}

// A sum can overflow only when both terms have the same sign, so the sign of b tells which end was
// passed.
int64_t AddClamped(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) { return CivilDate::DaysFrom(y, m, d); }

// constexpr: dates built by other files during static initialisation need it already set.
constexpr int64_t kEpochDays = DaysFromCivil(1, 1, 1);  // 0001-01-01 counted from 1970-01-01

int DaysInMonth(int year, int month) { return CivilDate::DaysInMonth(year, month); }

// A reading position in the text. A failed Eat or Digits leaves the position where it was, so
// Parse can try one form and then another.
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool End() const { return i >= s.size(); }
  char Peek() const { return End() ? '\0' : s[i]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  // Reads exactly `count` digits, no sign or spaces, and leaves `out` alone on failure, so the
  // caller's default survives.
  bool Digits(int count, int& out) {
    if (i + count > s.size()) return false;
    int v = 0;
    for (int k = 0; k < count; ++k) {
      const char c = s[i + k];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    i += count;
    out = v;
    return true;
  }
  bool AtDigit() const { return Peek() >= '0' && Peek() <= '9'; }
};

}  // namespace

// Out-of-range ticks move to the nearest limit instead of failing. An offset is kept for
// Kind::Local alone; other kinds store 0, which lets ToUnixSeconds subtract it without looking at
// the kind.
DateTime DateTime::FromTicks(int64_t ticks, Kind kind, int offsetMinutes) {
  DateTime t;
  t.ticks_ = std::clamp<int64_t>(ticks, 0, kMaxTicks);
  t.kind_ = kind;
  t.offsetMinutes_ = kind == Kind::Local ? std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes) : 0;
  return t;
}

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                              Kind kind, int offsetMinutes) {
  // The clamp also keeps the multiplication by kTicksPerDay below within int64.
  year = std::clamp(year, 0, 10000);  // beyond either end FromTicks holds the value at the limit
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
  // Plain addition carries by itself: hour 24 gives midnight of the next day, and a fraction of
  // 10,000,000 ticks gives the next second.
  const int64_t ticks = days * kTicksPerDay +
                        (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + fractionTicks;
  return FromTicks(ticks, kind, offsetMinutes);
}

DateTime DateTime::FromUnixSeconds(double unixSeconds, int offsetMinutes) {
  const double local = unixSeconds + offsetMinutes * 60.0;
  // kEpochDays is -719162, so subtracting it moves the origin from 1970 back to year 1. With 0
  // seconds and an offset of 60 the result reads 1970-01-01 01:00.
  return FromTicks(AddClamped(TicksOf(local), -kEpochDays * kTicksPerDay), Kind::Local, offsetMinutes);
}

DateTime DateTime::FromUnixTicks(int64_t unixTicks, int offsetMinutes) {
  const int64_t local = AddClamped(unixTicks, static_cast<int64_t>(offsetMinutes) * 60 * kTicksPerSecond);
  return FromTicks(AddClamped(local, -kEpochDays * kTicksPerDay), Kind::Local, offsetMinutes);
}

DateTime DateTime::Now() { return FromUnixTicks(Clock::UnixTicks(), Clock::OffsetMinutes()); }

// Reads the system clock and time zone directly, where Now goes through engine::Clock.
DateTime DateTime::LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is the offset in force at that moment, daylight saving included.
  const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  // One microsecond is 10 ticks, so the last digit of the fraction is 0.
  const int64_t ticks = (micros + static_cast<int64_t>(offsetMinutes) * 60 * 1000000) * 10 - kEpochDays * kTicksPerDay;
  return FromTicks(ticks, Kind::Local, offsetMinutes);
}

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan{TicksOf(seconds)}; }

TimeSpan operator-(const DateTime& a, const DateTime& b) {
  // With offsets on both sides the instants are compared: 12:00+02:00 minus 11:00+01:00 is zero.
  // If either lacks one, the wall clocks are subtracted as they stand.
  if (a.hasOffset() && b.hasOffset()) return TimeSpan{a.utcTicks() - b.utcTicks()};
  return TimeSpan{a.ticks_ - b.ticks_};
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                             std::optional<int> offsetMinutes) {
  return FromFields(year, month, day, hour, minute, second, fractionTicks,
                    offsetMinutes ? Kind::Local : Kind::Unspecified, offsetMinutes.value_or(0));
}

// Ticks since 1970-01-01 on the value's own wall clock; the offset is not taken out.
int64_t DateTime::localTicks() const { return ticks_ + kEpochDays * kTicksPerDay; }

// The month is checked before DaysInMonth is called with it.
bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int DateTime::year() const { return static_cast<int>(CivilDate::FromDays(ticks_ / kTicksPerDay + kEpochDays).year); }
int DateTime::month() const { return static_cast<int>(CivilDate::FromDays(ticks_ / kTicksPerDay + kEpochDays).month); }
int DateTime::day() const { return static_cast<int>(CivilDate::FromDays(ticks_ / kTicksPerDay + kEpochDays).day); }

// Sunday is 0 and Saturday 6: day 0 gives 1, Monday, and day 6 gives 7 % 7 = 0.
int DateTime::dayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::dayOfYear() const {
  const int64_t days = ticks_ / kTicksPerDay + kEpochDays;
  // Counts from 1, so 31 December is 365, or 366 in a leap year.
  return static_cast<int>(days - DaysFromCivil(year(), 1, 1)) + 1;
}

// A value of unspecified kind has offset 0 and is therefore read as UTC.
double DateTime::ToUnixSeconds() const {
  const double local = static_cast<double>(ticks_ + kEpochDays * kTicksPerDay) / kTicksPerSecond;
  return local - offsetMinutes_ * 60.0;
}

DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(TicksOf(seconds)); }

// Kind and offset are carried over unchanged, even when the sum crosses a daylight saving change.
DateTime DateTime::AddTicks(int64_t ticks) const { return FromTicks(AddClamped(ticks_, ticks), kind_, offsetMinutes_); }

namespace {
// Appends `value` as printf's "%0<width>d" writes it (the sign counts in the width); without
// printf, which costs more than the rest of a save's text.
void AppendPadded(std::string& out, int64_t value, int width) {
  // The sign takes one place of the width: -5 at width 4 becomes "-005".
  if (value < 0) {
    out += '-';
    value = -value;
    --width;
  }
  char buf[24];
  const size_t n = static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
  if (static_cast<size_t>(std::max(width, 0)) > n) out.append(static_cast<size_t>(width) - n, '0');
  out.append(buf, n);
}
}  // namespace

std::string DateTime::ToIsoString() const {
  std::string out;
  // The longest form: 19 characters of date and time, 8 of fraction and 6 of offset.
  out.reserve(33);
  AppendPadded(out, year(), 4);
  out += '-';
  AppendPadded(out, month(), 2);
  out += '-';
  AppendPadded(out, day(), 2);
  out += 'T';
  AppendPadded(out, hour(), 2);
  out += ':';
  AppendPadded(out, minute(), 2);
  out += ':';
  AppendPadded(out, second(), 2);
  const int64_t fraction = fractionTicks();
  if (kind_ == Kind::Unspecified) {
    if (fraction != 0) {
      const size_t at = out.size();
      out += '.';
      // Padded to seven digits first, so leading zeros count, then trimmed at the end: 5000000
      // ticks give ".5" and 500000 give ".05". The fraction is not 0, so a digit remains after the
      // point.
      AppendPadded(out, fraction, 7);
      while (out.size() > at && out.back() == '0') out.pop_back();
    }
    return out;
  }
  out += '.';
  AppendPadded(out, fraction, 7);
  if (kind_ == Kind::Utc) return out + "Z";
  // Hours and minutes are split from the absolute value: -90 gives "-01:30", while dividing the
  // signed number would put a minus in both parts.
  const int offset = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
  out += offsetMinutes_ < 0 ? '-' : '+';
  AppendPadded(out, offset / 60, 2);
  out += ':';
  AppendPadded(out, offset % 60, 2);
  return out;
}

// Accepts "2024-02", "2024-02-03" and "20240203", each optionally followed by a time and then a
// zone. A missing day reads as 1 and missing time parts as 0.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Cursor c{text};
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  if (!c.Digits(4, year)) return std::nullopt;
  // The first dash decides the date form. "2024-0203" takes day 1 and then fails on the leftover
  // "03"; without dashes the day is required.
  const bool extended = c.Eat('-');
  if (!c.Digits(2, month)) return std::nullopt;
  if (extended) {
    if (c.Eat('-') && !c.Digits(2, day)) return std::nullopt;
  } else if (!c.Digits(2, day)) {
    return std::nullopt;
  }
  if (!IsValidDate(year, month, day)) return std::nullopt;
  int64_t fraction = 0;
  Kind kind = Kind::Unspecified;
  int offsetMinutes = 0;
  if (c.Eat('T') || c.Eat(' ')) {
    if (!c.Digits(2, hour)) return std::nullopt;
    const bool colon = c.Eat(':');
    // The separator after the hour decides the form for the seconds too, so "10:3045" and
    // "1030:45" both leave characters over and are refused.
    if (colon || c.AtDigit()) {
      if (!c.Digits(2, minute)) return std::nullopt;
      if ((colon ? c.Eat(':') : c.AtDigit()) && !c.Digits(2, second)) return std::nullopt;
    }
    if (c.Eat('.') || c.Eat(',')) {
      if (!c.AtDigit()) return std::nullopt;
      // Each of the first seven digits is worth a tenth of the one before: ".25" is 2 * 1000000 +
      // 5 * 100000 = 2500000 ticks. Later digits go to `rest`, a fraction of one tick, so
      // ".12345675" rounds up to 1234568.
      int64_t scale = kTicksPerSecond;
      double rest = 0, restScale = 1;
      while (c.AtDigit()) {
        const int digit = c.Peek() - '0';
        ++c.i;
        if (scale > 1) {
          scale /= 10;
          fraction += digit * scale;
        } else {
          restScale /= 10;
          rest += digit * restScale;
        }
      }
      if (rest >= 0.5) ++fraction;  // beyond 100 ns: round to the nearest tick
    }
    if (hour > 24 || minute > 59 || second > 60) return std::nullopt;
    // Hour 24 is allowed just as the end of the day, exactly 24:00:00.
    if (hour == 24 && (minute || second || fraction)) return std::nullopt;
    if (second == 60) second = 59;  // a leap second reads as the last second of its minute
    // A zone is looked for only after a time; without one the kind stays Unspecified.
    if (c.Eat('Z')) {
      kind = Kind::Utc;
    } else if (c.Peek() == '+' || c.Peek() == '-') {
      const int sign = c.Peek() == '-' ? -1 : 1;
      ++c.i;
      int oh = 0, om = 0;
      if (!c.Digits(2, oh)) return std::nullopt;
      if (c.Eat(':') ? !c.Digits(2, om) : (c.AtDigit() && !c.Digits(2, om))) return std::nullopt;
      if (oh > 18 || om > 59) return std::nullopt;
      kind = Kind::Local;
      // The sign covers hours and minutes together: "-05:30" is -(5 * 60 + 30) = -330.
      offsetMinutes = sign * (oh * 60 + om);
    }
  }
  // Anything left over, even a trailing space, makes the whole text invalid.
  if (!c.End()) return std::nullopt;
  return FromFields(year, month, day, hour, minute, second, fraction, kind, offsetMinutes);
}

}  // namespace engine
