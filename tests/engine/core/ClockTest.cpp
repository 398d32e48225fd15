#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using engine::Clock;
using engine::DateTime;
using engine::TimeSpan;

namespace {

DateTime Parse(const char* text) {
  std::optional<DateTime> t = DateTime::Parse(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(DateTime());
}

TEST(DateTimeTest, ParsesIsoFormsAndWritesThemBack) {
  struct Case {
    const char* in;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"2019-01-01T00:00:00", "2019-01-01T00:00:00"},
      {"2019-01-01", "2019-01-01T00:00:00"},
      {"2026-12-18T11:43:40.1234567+01:00", "2026-12-18T11:43:40.1234567+01:00"},
      {"2026-12-18T11:43:40.5Z", "2026-12-18T11:43:40.5+00:00"},
      {"2026-12-18 11:43:40.12345678-05:30", "2026-12-18T11:43:40.1234567-05:30"},
      {"2024-02-29T23:59:59+0200", "2024-02-29T23:59:59+02:00"},
      {"1969-12-31T23:59:59", "1969-12-31T23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.in).ToIso(), c.out) << c.in;
}

TEST(DateTimeTest, RejectsUnreadableText) {
  for (const char* bad :
       {"", "2026", "2026-13-01", "2023-02-29", "2026-12-18T24:00:00", "2026-12-18T10:61", "2026-12-18T10:00:00.",
        "2026-12-18T10:00:00+1", "2026-12-18X10:00", "tomorrow", "2026-12-18T10:00:00 junk"})
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

TEST(DateTimeTest, CalendarParts) {
  struct Case {
    const char* when;
    int dayOfWeek, dayOfYear;
  };
  const std::vector<Case> cases = {
      {"1970-01-01", 4, 1},   {"2000-02-29", 2, 60},  {"2024-12-31", 2, 366},
      {"2026-12-18", 5, 352}, {"1969-12-31", 3, 365}, {"2100-03-01", 1, 60},
  };
  for (const Case& c : cases) {
    const DateTime t = Parse(c.when);
    EXPECT_EQ(t.dayOfWeek(), c.dayOfWeek) << c.when;
    EXPECT_EQ(t.dayOfYear(), c.dayOfYear) << c.when;
  }
  const DateTime t = Parse("2026-12-18T11:43:40.25+01:00");
  EXPECT_EQ(t.year(), 2026);
  EXPECT_EQ(t.month(), 12);
  EXPECT_EQ(t.day(), 18);
  EXPECT_EQ(t.hour(), 11);
  EXPECT_EQ(t.minute(), 43);
  EXPECT_EQ(t.second(), 40);
  EXPECT_EQ(t.fractionTicks(), 2'500'000);
  EXPECT_EQ(t.offsetMinutes(), 60);
  EXPECT_EQ(t.Date().ToIso(), "2026-12-18T00:00:00+01:00");
}

TEST(DateTimeTest, DifferencesInDaysMinutesAndSeconds) {
  const TimeSpan d = Parse("2026-12-20T12:30:15") - Parse("2026-12-18T10:00:00");
  EXPECT_EQ(d.days(), 2);
  EXPECT_EQ(d.hours(), 2);
  EXPECT_EQ(d.minutes(), 30);
  EXPECT_EQ(d.seconds(), 15);
  EXPECT_DOUBLE_EQ(d.totalSeconds(), 2 * 86400 + 2 * 3600 + 30 * 60 + 15);
  EXPECT_DOUBLE_EQ(d.totalMinutes(), d.totalSeconds() / 60);
  EXPECT_NEAR(d.totalDays(), 2.1043402777, 1e-9);
  // Clock values compare as instants: the same moment seen from two zones.
  EXPECT_EQ((Parse("2026-12-18T12:00:00+02:00") - Parse("2026-12-18T10:00:00Z")).ticks, 0);
  EXPECT_LT((Parse("2026-12-18T10:00:00") - Parse("2026-12-18T11:00:00")).totalSeconds(), 0);
  EXPECT_TRUE(Parse("2019-01-01") < Parse("2026-12-18"));
  EXPECT_EQ(Parse("2026-12-31T23:59:30").AddSeconds(45).ToIso(), "2027-01-01T00:00:15");
}

TEST(ClockTest, StartsAtTheSetTimeAndAdvancesWithSimulatedRealTime) {
  engine::Runtime rt;
  Clock::Set(Parse("2026-12-31T23:59:00+01:00"));
  EXPECT_EQ(Clock::Now().ToIso(), "2026-12-31T23:59:00+01:00");
  rt.StepSeconds(30);
  EXPECT_NEAR((Clock::Now() - Parse("2026-12-31T23:59:00+01:00")).totalSeconds(), 30, 1.0 / 60);
  // The game's pause does not stop the wall clock.
  engine::Time::SetTimeScale(0);
  rt.StepSeconds(60);
  const DateTime now = Clock::Now();
  EXPECT_EQ(now.year(), 2027);
  EXPECT_EQ(now.dayOfYear(), 1);
  EXPECT_EQ(now.dayOfWeek(), 5);
  EXPECT_NEAR((now - Parse("2026-12-31T23:59:00+01:00")).totalSeconds(), 90, 2.0 / 60);
  EXPECT_NEAR((Clock::UtcNow() - Parse("2026-12-31T22:59:00Z")).totalSeconds(), 90, 2.0 / 60);
  EXPECT_EQ(Clock::Today().ToIso(), "2027-01-01T00:00:00+01:00");
}

TEST(ClockTest, EachRuntimeStartsFromTheMachineTime) {
  engine::Runtime rt;
  const DateTime before = Clock::SystemNow();
  const DateTime now = Clock::Now();
  EXPECT_TRUE(now.hasOffset());
  EXPECT_LT(std::abs((now - before).totalSeconds()), 5.0);
  rt.StepSeconds(600);  // ten minutes of simulated frames pass in a moment
  EXPECT_NEAR((Clock::Now() - now).totalSeconds(), 600, 1.0 / 60);
}

TEST(ClockTest, ValueWithoutOffsetTakesTheMachinesOffset) {
  engine::Runtime rt;
  Clock::Set(Parse("2026-06-01T08:00:00"));
  EXPECT_TRUE(Clock::Now().hasOffset());
  EXPECT_EQ(Clock::Now().hour(), 8);
  EXPECT_EQ(Clock::Now().offsetMinutes(), Clock::SystemNow().offsetMinutes());
}

}  // namespace
