/*
 * Tests a wall clock that can be set from ISO text and then moves with the simulated frames of a
 * runtime. It keeps an instant in ticks since 1970 together with an offset in minutes, and the
 * calendar fields are worked out from the two. Each test creates a runtime first, since that
 * starts the clock from the machine's time, and then sets a fixed moment where it needs one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using engine::Clock;

namespace {

constexpr int64_t kTick = Clock::kTicksPerSecond;

TEST(ClockTest, ReadsIsoFormsAndWritesThemBack) {
  engine::Runtime rt;
  struct Case {
    const char* in;
    const char* out;
  };
  // Output has a fixed form: Z becomes +00:00, missing seconds become 00 and the offset gains its
  // colon. Fractions hold seven digits, one per tick step, and an eighth is cut off, not rounded:
  // .12345678 gives .1234567.
  const std::vector<Case> cases = {
      {"2026-12-18T11:43:40.1234567+01:00", "2026-12-18T11:43:40.1234567+01:00"},
      {"2026-12-18T11:43:40.5Z", "2026-12-18T11:43:40.5+00:00"},
      {"2026-12-18 11:43:40.12345678-05:30", "2026-12-18T11:43:40.1234567-05:30"},
      {"2024-02-29T23:59:59+0200", "2024-02-29T23:59:59+02:00"},
      {"2026-12-18T10:00+01:00", "2026-12-18T10:00:00+01:00"},
      {"1969-12-31T23:59:59Z", "1969-12-31T23:59:59+00:00"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Clock::SetIso(c.in)) << c.in;
    EXPECT_EQ(Clock::NowIso(), c.out) << c.in;
  }
  int64_t ticks = 0;
  int offset = 0;
  ASSERT_TRUE(Clock::ParseIso("1970-01-02T01:00:00+01:00", ticks, offset));
  // 01:00 at +01:00 is midnight UTC on 2 January, exactly one day after the epoch.
  EXPECT_EQ(ticks, 86400 * kTick);
  EXPECT_EQ(offset, 60);
}

TEST(ClockTest, RejectsUnreadableTextAndKeepsItsTime) {
  engine::Runtime rt;
  ASSERT_TRUE(Clock::SetIso("2026-12-18T10:00:00Z"));
  // Covers parts that are missing or out of range, 29 February in a common year, trailing text and
  // an offset beyond the limit. None may change the time set before, which is checked after the
  // loop.
  for (const char* bad : {"", "2026", "2026-13-01", "2023-02-29", "2026-12-18T24:00:00", "2026-12-18T10:61",
                          "2026-12-18T10:00:00.", "2026-12-18T10:00:00+1", "2026-12-18X10:00", "tomorrow",
                          "2026-12-18T10:00:00 junk", "2026-12-18T10:00:00+15:00"})
    EXPECT_FALSE(Clock::SetIso(bad)) << bad;
  EXPECT_EQ(Clock::NowIso(), "2026-12-18T10:00:00+00:00");
}

TEST(ClockTest, StopsAtTheLastSecondOfTheYear9999) {
  engine::Runtime rt;
  // The limit applies to the local reading: at +02:00 the UTC time is still two hours short of the
  // year's end when the clock stops.
  ASSERT_TRUE(Clock::SetIso("9999-12-31T23:59:58+02:00"));
  rt.StepSeconds(1.0);
  EXPECT_EQ(Clock::NowIso(), "9999-12-31T23:59:59+02:00");
  rt.StepSeconds(3600.0);
  EXPECT_EQ(Clock::NowIso(), "9999-12-31T23:59:59+02:00");
  EXPECT_EQ(Clock::LocalNow().year, 9999);
  // Year 0 is accepted as input but raised to the first moment of year 1.
  ASSERT_TRUE(Clock::SetIso("0000-01-01T00:00:00Z"));
  EXPECT_EQ(Clock::NowIso(), "0001-01-01T00:00:00+00:00");
}

TEST(ClockTest, CalendarOfTheLocalReading) {
  engine::Runtime rt;
  struct Case {
    const char* when;
    int dayOfWeek, dayOfYear;
  };
  // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4, and days of the year count
  // from 1. Both follow local time: 31 December 2024 at 23:00-03:00 is already 2025 in UTC but
  // stays day 366. 2100 is no leap year, so 1 March is day 60.
  const std::vector<Case> cases = {
      {"1970-01-01T00:00Z", 4, 1},        {"2000-02-29T12:00+05:00", 2, 60}, {"2024-12-31T23:00-03:00", 2, 366},
      {"2026-12-18T11:43+01:00", 5, 352}, {"1969-12-31T08:00Z", 3, 365},     {"2100-03-01T00:00Z", 1, 60},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Clock::SetIso(c.when)) << c.when;
    EXPECT_EQ(Clock::LocalNow().dayOfWeek, c.dayOfWeek) << c.when;
    EXPECT_EQ(Clock::LocalNow().dayOfYear, c.dayOfYear) << c.when;
  }
  ASSERT_TRUE(Clock::SetIso("2026-12-18T11:43:40.25+01:00"));
  const Clock::Local l = Clock::LocalNow();
  EXPECT_EQ(l.year, 2026);
  EXPECT_EQ(l.month, 12);
  EXPECT_EQ(l.day, 18);
  EXPECT_EQ(l.hour, 11);
  EXPECT_EQ(l.minute, 43);
  EXPECT_EQ(l.second, 40);
  // A quarter of a second at ten million ticks per second.
  EXPECT_EQ(l.fractionTicks, 2'500'000);
  EXPECT_EQ(l.offsetMinutes, 60);
  // The same instant, read in UTC.
  EXPECT_EQ(Clock::ToLocal(Clock::UnixTicks(), 0).hour, 10);
}

TEST(ClockTest, AdvancesWithSimulatedRealTimeAcrossMidnightAndThroughPauses) {
  engine::Runtime rt;
  ASSERT_TRUE(Clock::SetIso("2026-12-31T23:59:00+01:00"));
  const int64_t start = Clock::UnixTicks();
  rt.StepSeconds(30);
  EXPECT_NEAR(static_cast<double>(Clock::UnixTicks() - start) / kTick, 30, 1.0 / 60);
  // The game's pause does not stop the wall clock.
  engine::Time::SetTimeScale(0);
  rt.StepSeconds(60);
  // 23:59:00 plus 30 s and 60 s is 00:00:30 on 1 January 2027, a Friday, so year, day and weekday
  // must all have rolled over.
  const Clock::Local l = Clock::LocalNow();
  EXPECT_EQ(l.year, 2027);
  EXPECT_EQ(l.dayOfYear, 1);
  EXPECT_EQ(l.dayOfWeek, 5);
  EXPECT_EQ(l.minute, 0);
  // Each of the two steps may be off by a frame, hence twice the tolerance used above.
  EXPECT_NEAR(Clock::UnixSeconds() - static_cast<double>(start) / kTick, 90, 2.0 / 60);
}

TEST(ClockTest, EachRuntimeStartsFromTheMachineTime) {
  engine::Runtime rt;
  const int64_t machine = Clock::SystemUnixTicks();
  // The two clocks are read at slightly different moments, so a gap of up to five seconds is
  // accepted.
  EXPECT_LT(std::llabs(Clock::UnixTicks() - machine), 5 * kTick);
  EXPECT_EQ(Clock::OffsetMinutes(), Clock::SystemOffsetMinutes());
  const int64_t before = Clock::UnixTicks();
  rt.StepSeconds(600);  // ten minutes of simulated frames pass in a moment
  EXPECT_NEAR(static_cast<double>(Clock::UnixTicks() - before) / kTick, 600, 1.0 / 60);
}

TEST(ClockTest, ValueWithoutOffsetTakesTheMachinesOffset) {
  engine::Runtime rt;
  ASSERT_TRUE(Clock::SetIso("2026-06-01T08:00:00"));
  // The hour is taken as local time, so it reads 8 whatever offset the machine has.
  EXPECT_EQ(Clock::LocalNow().hour, 8);
  EXPECT_EQ(Clock::OffsetMinutes(), Clock::SystemOffsetMinutes());
}

}  // namespace
