/*
 * Checks the date type from its text form to its arithmetic. Values are built from fields, Unix
 * time or ticks of 100 ns, and most results are compared through ToIsoString, which shows the
 * reading, the fraction and the zone at once. Text that is written must parse back to the same
 * ticks, kind and offset, and arithmetic stops at the ends of years 1 to 9999 to keep that true.
 * Only the last test needs a Runtime, as it sets and steps the game's clock.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

using Kind = DateTime::Kind;

TEST(DateTime, SaveTexts) {
  EXPECT_EQ(DateTime::FromFields(2019, 1, 1).ToIsoString(), "2019-01-01T00:00:00");
  EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
  // The fraction counts ticks, ten million to the second, so 1234567 is written as .1234567; the
  // offset is in minutes, so 60 gives +01:00.
  EXPECT_EQ(DateTime::FromFields(2026, 12, 18, 11, 43, 40, 1234567, Kind::Local, 60).ToIsoString(),
            "2026-12-18T11:43:40.1234567+01:00");
  // -330 minutes is 5 hours 30 minutes behind. Local and Utc values write all seven fraction
  // digits even when they are zero.
  EXPECT_EQ(DateTime::FromFields(2026, 12, 18, 11, 43, 40, 0, Kind::Local, -330).ToIsoString(),
            "2026-12-18T11:43:40.0000000-05:30");
  EXPECT_EQ(DateTime::FromFields(2026, 3, 1, 0, 0, 0, 50, Kind::Utc).ToIsoString(), "2026-03-01T00:00:00.0000050Z");
  // Without a zone the fraction loses its trailing zeros, so 5000000 ticks become .5, and a zero
  // fraction is left out altogether, as in the first line.
  EXPECT_EQ(DateTime::FromFields(2019, 1, 1, 0, 0, 0, 5000000).ToIsoString(), "2019-01-01T00:00:00.5");
}

TEST(DateTime, SaveTextsAtTheEdgesOfEachField) {
  // Years are padded to four digits. A Local value with offset 0 ends in +00:00 and not in Z, so
  // that its kind can be told from Utc when read back.
  const std::pair<DateTime, const char*> cases[] = {
      {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
      {DateTime::FromFields(1, 2, 3, 4, 5, 6, 1), "0001-02-03T04:05:06.0000001"},
      {DateTime::FromFields(999, 10, 10, 10, 10, 10, 1200000), "0999-10-10T10:10:10.12"},
      {DateTime::FromFields(2026, 1, 1, 0, 0, 0, 0, Kind::Local, 0), "2026-01-01T00:00:00.0000000+00:00"},
      {DateTime::FromFields(2026, 1, 1, 0, 0, 0, 9999999, Kind::Local, 14 * 60), "2026-01-01T00:00:00.9999999+14:00"},
      {DateTime::FromFields(2026, 1, 1, 0, 0, 0, 10, Kind::Local, -12 * 60 - 45), "2026-01-01T00:00:00.0000010-12:45"},
      {DateTime::FromFields(2026, 1, 1, 0, 0, 0, 0, Kind::Utc), "2026-01-01T00:00:00.0000000Z"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.ToIsoString(), text);
}

TEST(DateTime, ParsesIsoForms) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute, second;
    int64_t fraction;
    Kind kind;
    int offset;
  };
  // Short fractions are filled up, .123 to 1230000 ticks, and long ones rounded: .123456789 is
  // 1234567.89 ticks and gives 1234568. A comma may stand for the point, and an offset may be
  // hours alone, so -05 is -300 minutes.
  const Case table[] = {
      {"2019-01-01T00:00:00", 2019, 1, 1, 0, 0, 0, 0, Kind::Unspecified, 0},
      {"2026-12-18T11:43:40.1234567+01:00", 2026, 12, 18, 11, 43, 40, 1234567, Kind::Local, 60},
      {"2026-12-18T11:43:40.123+0100", 2026, 12, 18, 11, 43, 40, 1230000, Kind::Local, 60},
      {"2026-12-18T11:43:40,5-05", 2026, 12, 18, 11, 43, 40, 5000000, Kind::Local, -300},
      {"2026-12-18T11:43:40.123456789Z", 2026, 12, 18, 11, 43, 40, 1234568, Kind::Utc, 0},
      {"2026-12-18 11:43", 2026, 12, 18, 11, 43, 0, 0, Kind::Unspecified, 0},
      {"2026-12-18", 2026, 12, 18, 0, 0, 0, 0, Kind::Unspecified, 0},
      {"20261218T114340Z", 2026, 12, 18, 11, 43, 40, 0, Kind::Utc, 0},
      {"2024-02-29T23:59:59", 2024, 2, 29, 23, 59, 59, 0, Kind::Unspecified, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.text);
    auto t = DateTime::Parse(c.text);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->year(), c.year);
    EXPECT_EQ(t->month(), c.month);
    EXPECT_EQ(t->day(), c.day);
    EXPECT_EQ(t->hour(), c.hour);
    EXPECT_EQ(t->minute(), c.minute);
    EXPECT_EQ(t->second(), c.second);
    EXPECT_EQ(t->fractionTicks(), c.fraction);
    EXPECT_EQ(t->kind(), c.kind);
    EXPECT_EQ(t->offsetMinutes(), c.offset);
  }
  // Hour 24 is accepted as the midnight that ends the day, so it moves to the next date.
  EXPECT_EQ(DateTime::Parse("2026-12-18T24:00:00")->ToIsoString(), "2026-12-19T00:00:00");
}

TEST(DateTime, RejectsBrokenText) {
  // 2019-02-29 is refused because 2019 is no leap year, while 2024-02-29 is read above. A 'T' or a
  // point with nothing after it is refused too.
  for (const char* text :
       {"", "2019", "2019-13-01", "2019-02-29", "2019-01-01T", "2019-01-01T25:00", "2019-01-01T10:61",
        "2019-01-01T10:00:00+25:00", "2019-01-01T10:00:00.", "2019-01-01x", "2019-01-01T10:00:00Z junk", "19-01-01"}) {
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
  }
}

TEST(DateTime, WrittenTextsReadBack) {
  const DateTime samples[] = {
      DateTime(),
      DateTime::FromFields(2019, 1, 1),
      DateTime::FromFields(2026, 12, 18, 11, 43, 40, 1234567, Kind::Local, 60),
      DateTime::FromFields(2000, 2, 29, 23, 59, 59, 9999999, Kind::Local, -600),
      DateTime::FromFields(9999, 12, 31, 23, 59, 59, 1, Kind::Utc),
  };
  for (const DateTime& t : samples) {
    auto back = DateTime::Parse(t.ToIsoString());
    ASSERT_TRUE(back.has_value()) << t.ToIsoString();
    // The three parts are compared one by one because == treats equal instants with different
    // offsets as equal, which would hide a lost zone.
    EXPECT_EQ(back->ticks(), t.ticks());
    EXPECT_EQ(back->kind(), t.kind());
    EXPECT_EQ(back->offsetMinutes(), t.offsetMinutes());
  }
}

TEST(DateTime, CalendarFields) {
  // 2026-12-18 is a Friday; 2019-01-01 a Tuesday; 0001-01-01 a Monday.
  EXPECT_EQ(DateTime::FromFields(2026, 12, 18).dayOfWeek(), 5);
  EXPECT_EQ(DateTime::FromFields(2019, 1, 1).dayOfWeek(), 2);
  EXPECT_EQ(DateTime().dayOfWeek(), 1);
  EXPECT_EQ(DateTime::FromFields(2024, 12, 31).dayOfYear(), 366);
  // Days count from 1: 31 in January, 28 in February and the first of March make 60.
  EXPECT_EQ(DateTime::FromFields(2026, 3, 1).dayOfYear(), 60);
  const DateTime t = DateTime::FromFields(2026, 1, 31, 23, 0, 0, 0, Kind::Local, 60);
  // 23:00 plus 3600.5 seconds passes midnight and the end of the month at once, and the offset is
  // kept.
  const DateTime later = t.AddSeconds(3600.5);
  EXPECT_EQ(later.ToIsoString(), "2026-02-01T00:00:00.5000000+01:00");
  EXPECT_DOUBLE_EQ(later.SecondsSince(t), 3600.5);
  EXPECT_LT(t, later);
  EXPECT_EQ(later.Date(), DateTime::FromFields(2026, 2, 1));
  // 1970-01-01T01:00+01:00 is Unix time 0.
  EXPECT_DOUBLE_EQ(DateTime::FromFields(1970, 1, 1, 1, 0, 0, 0, Kind::Local, 60).ToUnixSeconds(), 0.0);
  // 86400.25 seconds is half past nothing on 2 January in UTC, 00:00:00.25; the offset of 120
  // minutes moves the reading to 02:00.
  EXPECT_EQ(DateTime::FromUnixSeconds(86400.25, 120).ToIsoString(), "1970-01-02T02:00:00.2500000+02:00");
  // These ticks are 1766474420.1234567 seconds, 07:20:20 UTC, read one hour later at +01:00. Kept
  // as an integer, the last digit isn't lost to rounding.
  EXPECT_EQ(DateTime::FromUnixTicks(17664744201234567, 60).ToIsoString(), "2025-12-23T08:20:20.1234567+01:00");
  const DateTime now = DateTime::LocalNow();
  EXPECT_EQ(now.kind(), Kind::Local);
  EXPECT_GT(now.year(), 2000);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(DateTime, ClockValuesCompareAsInstants) {
  // 10:30 at +02:00 is 08:30 UTC, earlier than 09:00 at +00:00 although its reading is later.
  const DateTime east = DateTime::FromParts(2026, 3, 29, 10, 30, 0, 0, 120);
  const DateTime west = DateTime::FromParts(2026, 3, 29, 9, 0, 0, 0, 0);
  EXPECT_LT(east, west);
  EXPECT_DOUBLE_EQ((west - east).totalMinutes(), 30.0);
  // Both are 08:00 UTC, so they are equal although their readings differ by two hours.
  EXPECT_EQ(DateTime::FromParts(2026, 3, 29, 10, 0, 0, 0, 120), DateTime::FromParts(2026, 3, 29, 8, 0, 0, 0, 0));
  // A fixed date without a zone compares by its reading.
  const DateTime fixed = DateTime::FromParts(2026, 3, 29, 10, 0);
  EXPECT_FALSE(fixed.hasOffset());
  EXPECT_LT(fixed, east);
  // Reading against reading, 10:30 less 10:00 is 30 minutes; using east's UTC time of 08:30 would
  // give -90.
  EXPECT_DOUBLE_EQ((east - fixed).totalMinutes(), 30.0);
  const TimeSpan span = DateTime::FromParts(2026, 1, 3, 5, 6, 7) - DateTime::FromParts(2026, 1, 1);
  // The getters give the parts of the span, not totals: hours() is 5, not 53.
  EXPECT_EQ(span.days(), 2);
  EXPECT_EQ(span.hours(), 5);
  EXPECT_EQ(span.minutes(), 6);
  EXPECT_EQ(span.seconds(), 7);
  EXPECT_EQ(DateTime::FromParts(2026, 1, 1).Plus(TimeSpan::FromSeconds(90)).ToIso(), "2026-01-01T00:01:30");
  // Both tick counts start at 1970-01-01: the local one follows the reading of 01:00, the UTC one
  // takes the offset off and is 0.
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 1, 0, 0, 0, 60).localTicks(), 3600 * TimeSpan::kTicksPerSecond);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 1, 0, 0, 0, 60).utcTicks(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(DateTime, StaysWithinTheYearsItsTextHolds) {
  const DateTime last = DateTime::MaxValue();
  EXPECT_EQ(last.ToIsoString(), "9999-12-31T23:59:59.9999999");
  // Arithmetic past either end stops there instead of writing a year the reader refuses.
  struct Case {
    DateTime value;
    const char* text;
  };
  // The limit applies to the local reading, not the UTC instant: in the last case the sum would
  // still be in 9999 in UTC, but would read 10000 at +01:00, so it stops. Huge doubles and the
  // extreme tick counts must stop at the ends without integer overflow, and adding NaN changes
  // nothing.
  const Case cases[] = {
      {last.AddSeconds(1), "9999-12-31T23:59:59.9999999"},
      {last.AddDays(1e9), "9999-12-31T23:59:59.9999999"},
      {last.AddSeconds(1e300), "9999-12-31T23:59:59.9999999"},
      {last.AddTicks(INT64_MAX), "9999-12-31T23:59:59.9999999"},
      {DateTime().AddSeconds(-1), "0001-01-01T00:00:00"},
      {DateTime().AddSeconds(-1e300), "0001-01-01T00:00:00"},
      {DateTime().AddTicks(INT64_MIN), "0001-01-01T00:00:00"},
      {DateTime::FromFields(2019, 1, 1).AddSeconds(std::nan("")), "2019-01-01T00:00:00"},
      {*DateTime::Parse("9999-12-31T24:00:00"), "9999-12-31T23:59:59.9999999"},
      {DateTime::FromFields(12000, 1, 1), "9999-12-31T23:59:59.9999999"},
      {DateTime::FromUnixSeconds(1e300, 60), "9999-12-31T23:59:59.9999999+01:00"},
      {DateTime::FromUnixTicks(INT64_MAX, 840), "9999-12-31T23:59:59.9999999+14:00"},
      {DateTime::FromUnixTicks(INT64_MIN, -840), "0001-01-01T00:00:00.0000000-14:00"},
      {DateTime::FromParts(9999, 12, 31, 23, 59, 59, 0, 60).AddSeconds(3600), "9999-12-31T23:59:59.9999999+01:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToIsoString(), c.text);
    const auto back = DateTime::Parse(c.value.ToIsoString());
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(back->ticks(), c.value.ticks()) << c.text;
  }
  // A span has no calendar to keep to, so it stops at the limits of its 64-bit count; NaN becomes
  // zero.
  EXPECT_EQ(TimeSpan::FromSeconds(1e300).ticks, INT64_MAX);
  EXPECT_EQ(TimeSpan::FromSeconds(-1e300).ticks, INT64_MIN);
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).ticks, 0);
  // An offset out of range is cut to the limit too, so the zone stays one that can be written.
  EXPECT_EQ(DateTime::FromTicks(0, Kind::Local, 100000).offsetMinutes(), DateTime::kMaxOffsetMinutes);
}

TEST(DateTime, NowReadsTheWallClock) {
  Runtime rt;
  ASSERT_TRUE(Clock::SetIso("2026-12-18T11:43:40+01:00"));
  const DateTime start = DateTime::Now();
  EXPECT_EQ(start.ToIso(), "2026-12-18T11:43:40.0000000+01:00");
  rt.StepSeconds(2.0);
  // The tolerance is a little more than one frame at 60 per second, about 0.0167 s.
  EXPECT_NEAR((DateTime::Now() - start).totalSeconds(), 2.0, 0.02);
  // The clock is set through static calls and not on a local object, so it is put back for
  // whatever runs next.
  Clock::SetToSystemTime();
}

}  // namespace
}  // namespace engine
