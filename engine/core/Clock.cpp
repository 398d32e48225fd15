/*
 * Computes the current time from a start reading plus the real time elapsed since, and converts
 * tick counts to calendar fields and ISO 8601 text and back. One ClockState, held as a Runtime
 * service, carries the start ticks, the UTC offset and the real time at which they were taken. Set
 * replaces all three together, and SetIso and SetToSystemTime go through it. Readings are worked
 * out on demand from that state, so nothing has to advance the clock each frame. Conversions add
 * the offset first and then split local ticks into days and time of day.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/core/CivilDate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int64_t kTicksPerMinute = 60 * Clock::kTicksPerSecond;
constexpr int64_t kTicksPerDay = 86400 * Clock::kTicksPerSecond;

// A new state takes the machine's time and the real time at the same moment, so the elapsed part
// starts near zero.
struct ClockState {
  int64_t startTicks = Clock::SystemUnixTicks();
  int offsetMinutes = Clock::SystemOffsetMinutes();
  double realAtStart = Time::realTime();
};

ClockState& State() { return Runtime::Get().Service<ClockState>(); }

// Rounds down where plain division truncates toward zero. One tick before 1970 gives day -1 rather
// than day 0, which keeps the time of day non-negative.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) { return CivilDate::DaysFrom(y, m, d); }
int DaysInMonth(int64_t y, int m) { return CivilDate::DaysInMonth(y, m); }

// Reads exactly `n` digits. `pos` moves only on success, while `out` may hold a partial number
// after a failure.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = s[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = out * 10 + (c - '0');
  }
  pos += n;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

int64_t Clock::SystemUnixTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() /
         100;
}

int Clock::SystemOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving as it stands now.
  return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t Clock::UnixTicks() {
  ClockState& s = State();
  // The added 0.5 makes the later truncating cast round to the nearest tick.
  const double elapsed = (Time::realTime() - s.realAtStart) * static_cast<double>(kTicksPerSecond) + 0.5;
  // The local reading is held within the years 0001..9999.
  const int64_t offset = s.offsetMinutes * kTicksPerMinute;
  // The limits are local dates, so the offset is taken off to compare them with UTC ticks.
  const int64_t first = DaysFromCivil(1, 1, 1) * kTicksPerDay - offset;
  const int64_t last = DaysFromCivil(9999, 12, 31) * kTicksPerDay + 86399 * kTicksPerSecond - offset;
  const double ticks = static_cast<double>(s.startTicks) + elapsed;
  // The range is tested in double before the cast below, because converting a double too large for
  // int64_t is undefined.
  if (ticks >= static_cast<double>(last)) return last;
  if (ticks <= static_cast<double>(first)) return first;
  // The sum is made in integers: present-day tick counts lie above 2^53, where a double can no
  // longer hold every whole number.
  return std::clamp(s.startTicks + static_cast<int64_t>(elapsed), first, last);
}

double Clock::UnixSeconds() { return static_cast<double>(UnixTicks()) / kTicksPerSecond; }

int Clock::OffsetMinutes() { return State().offsetMinutes; }

Clock::Local Clock::ToLocal(int64_t unixTicks, int offsetMinutes) {
  const int64_t local = unixTicks + offsetMinutes * kTicksPerMinute;
  const int64_t days = FloorDiv(local, kTicksPerDay);
  // Lies in 0..kTicksPerDay-1 for dates before 1970 too, thanks to the floor division.
  const int64_t inDay = local - days * kTicksPerDay;
  const CivilDate date = CivilDate::FromDays(days);
  const int64_t year = date.year;
  Local out{};
  out.year = static_cast<int>(year);
  out.month = static_cast<int>(date.month);
  out.day = static_cast<int>(date.day);
  out.hour = static_cast<int>(inDay / (3600 * kTicksPerSecond));
  out.minute = static_cast<int>(inDay / kTicksPerMinute % 60);
  out.second = static_cast<int>(inDay / kTicksPerSecond % 60);
  out.fractionTicks = inDay % kTicksPerSecond;
  // Adding 7 keeps the remainder positive: day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
  out.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  out.dayOfYear = static_cast<int>(days - DaysFromCivil(year, 1, 1)) + 1;
  out.offsetMinutes = offsetMinutes;
  return out;
}

Clock::Local Clock::LocalNow() { return ToLocal(UnixTicks(), OffsetMinutes()); }

std::string Clock::FormatIso(int64_t unixTicks, int offsetMinutes) {
  const Local l = ToLocal(unixTicks, offsetMinutes);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute, l.second);
  std::string out = buf;
  if (l.fractionTicks != 0) {
    // The padding to seven digits keeps the place value: 5000 ticks become ".0005000" and then
    // ".0005". A non-zero fraction has a non-zero digit, so the trimming stops before the point.
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(l.fractionTicks));
    std::string frac = buf;
    while (frac.back() == '0') frac.pop_back();
    out += frac;
  }
  // The sign is written apart from the magnitude, since an offset of -30 has zero whole hours and
  // would otherwise lose it.
  const int m = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
  return out + buf;
}

std::string Clock::NowIso() { return FormatIso(UnixTicks(), OffsetMinutes()); }

void Clock::Set(int64_t unixTicks, int offsetMinutes) {
  ClockState& s = State();
  s.startTicks = unixTicks;
  s.offsetMinutes = offsetMinutes;
  s.realAtStart = Time::realTime();
}

// The outputs are written only once the whole text has been accepted.
bool Clock::ParseIso(std::string_view s, int64_t& unixTicks, int& offsetMinutes) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  int64_t fraction = 0;
  if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
      !Digits(s, pos, 2, d))
    return false;
  // The month is tested first because DaysInMonth uses it as an array index.
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return false;
  std::optional<int> offset;
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return false;
    ++pos;
    if (!Digits(s, pos, 2, h) || !Expect(s, pos, ':') || !Digits(s, pos, 2, mi)) return false;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!Digits(s, pos, 2, sec)) return false;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        // The first digit is worth 1,000,000 ticks, so ".25" gives 2,000,000 + 500,000. After
        // seven digits the scale is 0.
        int64_t scale = kTicksPerSecond / 10;
        size_t n = 0;
        for (; pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])); ++pos, ++n) {
          fraction += (s[pos] - '0') * scale;  // digits past the seventh are below a tick
          scale /= 10;
        }
        if (n == 0) return false;
      }
    }
    if (h > 23 || mi > 59 || sec > 59) return false;
    if (pos < s.size() && (s[pos] == 'Z' || s[pos] == 'z')) {
      offset = 0;
      ++pos;
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
      const int sign = s[pos++] == '-' ? -1 : 1;
      int oh = 0, om = 0;
      if (!Digits(s, pos, 2, oh)) return false;
      // The colon and the minutes are optional: "+01", "+0100" and "+01:00" all give 60.
      if (pos < s.size() && s[pos] == ':') ++pos;
      if (pos < s.size() && !Digits(s, pos, 2, om)) return false;
      if (oh > 14 || om > 59) return false;
      offset = sign * (oh * 60 + om);
    }
    if (pos != s.size()) return false;
  }
  // This is the machine's offset at the moment of the call, not the one in force on the parsed
  // date.
  offsetMinutes = offset ? *offset : SystemOffsetMinutes();
  const int64_t local = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * kTicksPerDay +
                        (h * 3600 + mi * 60 + sec) * kTicksPerSecond + fraction;
  unixTicks = local - offsetMinutes * kTicksPerMinute;
  return true;
}

bool Clock::SetIso(std::string_view text) {
  int64_t ticks = 0;
  int offset = 0;
  if (!ParseIso(text, ticks, offset)) return false;
  Set(ticks, offset);
  return true;
}

void Clock::SetToSystemTime() { Set(SystemUnixTicks(), SystemOffsetMinutes()); }

}  // namespace engine
