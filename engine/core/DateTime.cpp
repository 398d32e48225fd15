/*
 * Implements a date-time stored as one count of local ticks since 1970, with an optional UTC
 * offset beside it. Parse checks ISO text and hands the parts to FromParts, which folds them into
 * that count. The accessors work their field out again on each call, by floor division and, for
 * dates, CivilFromDays. Arithmetic therefore just adds ticks, and ToIso builds its text from the
 * accessors. The offset matters only for utcTicks, for the printed suffix and when two values that
 * both have one are subtracted.
 */
#include "engine/core/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
constexpr int64_t kTicksPerHour = 3600 * TimeSpan::kTicksPerSecond;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before the month, counted from March: 0 for March, 31 for April, 61 for May. The -3 wraps
  // in unsigned arithmetic and still gives the right month.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term is for the final day of an era:
  // 146096 gives 145999 / 365 = 399, where it would otherwise reach 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March: 0 is March, 10 is January and 11 is February.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// Rounds toward negative infinity, so that times before 1970 still split into a day and a
// non-negative time of day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int64_t y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `m` has to be 1..12, as it indexes the table.
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `n` digits at `pos`.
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
}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // Rounds to the nearest tick, halves away from zero; the result has to fit in int64_t.
  return TimeSpan{static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)))};
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                             std::optional<int> offsetMinutes) {
  DateTime t;
  // The time parts are simply summed, so hour 24 becomes 00:00 of the next day. The month gets no
  // such carry and has to be 1..12.
  t.localTicks_ =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::kTicksPerDay +
      hour * kTicksPerHour + minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond + fractionTicks;
  t.hasOffset_ = offsetMinutes.has_value();
  // Without an offset this is 0, which makes utcTicks equal localTicks; hasOffset_ tells that case
  // from a real offset of zero.
  t.offsetMinutes_ = offsetMinutes.value_or(0);
  return t;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  int64_t fraction = 0;
  // Each separator is read only after a bounds check, as the text may end anywhere.
  if (!Digits(s, pos, 4, y) || pos >= s.size() || s[pos++] != '-' || !Digits(s, pos, 2, mo) || pos >= s.size() ||
      s[pos++] != '-' || !Digits(s, pos, 2, d))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
  // Stays empty unless the text names an offset; the machine's is not filled in here.
  std::optional<int> offset;
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!Digits(s, pos, 2, h) || pos >= s.size() || s[pos++] != ':' || !Digits(s, pos, 2, mi)) return std::nullopt;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!Digits(s, pos, 2, sec)) return std::nullopt;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        int64_t scale = TimeSpan::kTicksPerSecond / 10;
        size_t n = 0;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
          fraction += (s[pos] - '0') * scale;  // digits past the seventh are below a tick
          scale /= 10;
          ++pos;
          ++n;
        }
        // A point or comma needs at least one digit after it.
        if (n == 0) return std::nullopt;
      }
    }
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos] == 'Z' || s[pos] == 'z') {
        offset = 0;
        ++pos;
      } else if (s[pos] == '+' || s[pos] == '-') {
        const int sign = s[pos++] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!Digits(s, pos, 2, oh)) return std::nullopt;
        if (pos < s.size() && s[pos] == ':') ++pos;
        if (pos < s.size() && !Digits(s, pos, 2, om)) return std::nullopt;
        if (oh > 14 || om > 59) return std::nullopt;
        // The sign covers hours and minutes alike: "-01:30" gives -90.
        offset = sign * (oh * 60 + om);
      }
    }
    if (pos != s.size()) return std::nullopt;
  }
  return FromParts(y, mo, d, h, mi, sec, fraction, offset);
}

int DateTime::year() const {
  return static_cast<int>(CivilFromDays(FloorDiv(localTicks_, TimeSpan::kTicksPerDay)).year);
}
int DateTime::month() const {
  return static_cast<int>(CivilFromDays(FloorDiv(localTicks_, TimeSpan::kTicksPerDay)).month);
}
int DateTime::day() const { return static_cast<int>(CivilFromDays(FloorDiv(localTicks_, TimeSpan::kTicksPerDay)).day); }
int DateTime::hour() const {
  return static_cast<int>((localTicks_ - FloorDiv(localTicks_, TimeSpan::kTicksPerDay) * TimeSpan::kTicksPerDay) /
                          kTicksPerHour);
}
int DateTime::minute() const {
  // Whole minutes less the minutes in whole hours, both rounded down. One tick before 1970 gives
  // -1 + 60 = 59.
  return static_cast<int>(FloorDiv(localTicks_, TimeSpan::kTicksPerMinute) - FloorDiv(localTicks_, kTicksPerHour) * 60);
}
int DateTime::second() const {
  return static_cast<int>(FloorDiv(localTicks_, TimeSpan::kTicksPerSecond) -
                          FloorDiv(localTicks_, TimeSpan::kTicksPerMinute) * 60);
}
int64_t DateTime::fractionTicks() const {
  return localTicks_ - FloorDiv(localTicks_, TimeSpan::kTicksPerSecond) * TimeSpan::kTicksPerSecond;
}
int DateTime::dayOfWeek() const {
  const int64_t days = FloorDiv(localTicks_, TimeSpan::kTicksPerDay);
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}
int DateTime::dayOfYear() const {
  const int64_t days = FloorDiv(localTicks_, TimeSpan::kTicksPerDay);
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// Midnight of the same local day, with the offset kept.
DateTime DateTime::Date() const {
  DateTime t = *this;
  t.localTicks_ = FloorDiv(localTicks_, TimeSpan::kTicksPerDay) * TimeSpan::kTicksPerDay;
  return t;
}

// Moves the wall-clock reading and leaves the offset as it was, even across a daylight saving
// change.
DateTime DateTime::Plus(TimeSpan span) const {
  DateTime t = *this;
  t.localTicks_ += span.ticks;
  return t;
}

std::string DateTime::ToIso() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
  std::string out = buf;
  if (const int64_t f = fractionTicks(); f != 0) {
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(f));
    std::string frac = buf;
    while (frac.back() == '0') frac.pop_back();
    out += frac;
  }
  if (hasOffset_) {
    const int m = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', m / 60, m % 60);
    out += buf;
  }
  return out;
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
  // 12:00+02:00 and 10:00Z differ by zero here and so compare equal. If either lacked its offset,
  // the wall-clock readings would differ by two hours.
  if (a.hasOffset_ && b.hasOffset_) return TimeSpan{a.utcTicks() - b.utcTicks()};
  return TimeSpan{a.localTicks_ - b.localTicks_};
}

}  // namespace engine
