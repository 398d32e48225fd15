/*
 * Runs GameManager's day and week reset against a wall clock set by hand, and checks which saved
 * counters are refilled, which scores go to zero and where LastOpenGameTime ends up. Each case
 * plants spent counters and a last-open date, then sets the clock, then resets; the order matters
 * because the reset compares those two times. The counters live in the SaveDataCom singleton, so
 * what one step leaves there is what the next one sees. The last test reaches the same reset
 * through a frame of the runtime instead of a direct call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

// A string that does not parse fails the test but still yields a default DateTime, so the empty
// optional is never read.
engine::DateTime At(const char* iso) {
  auto t = engine::DateTime::Parse(iso);
  EXPECT_TRUE(t.has_value()) << iso;
  return t.value_or(engine::DateTime());
}

// A manager whose daily and weekly resets are run by hand against a wall clock set per case.
class GameManagerResetTest : public ::testing::Test {
  // Declared ahead of the world so that it outlives it: members are built in order and destroyed
  // in reverse.
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    manager = GameManager::Instance();
    ASSERT_TRUE(manager->Config.has_value());
  }
  void TearDown() override { engine::Clock::SetToSystemTime(); }

  // Counters as a day of play leaves them.
  static void Spend(const engine::DateTime& lastOpen) {
    // Gift index 5 and scores 70 to 73 differ from the 1 and 0 a reset writes, so an untouched
    // field cannot pass for a reset one. Four distinct scores also tell the fields apart.
    SaveDataCom& s = SaveDataCom::Instance();
    s.LastOpenGameTime = lastOpen;
    s.RallyTimes = 0;
    s.ArenaTimes = 1;
    s.AdGiftIndex = 5;
    s.ArenaBestScore = 70;
    s.RallyBestScore = 71;
    s.TotalScore = 72;
    s.shootingScore = 73;
  }

  World w;
  GameManager* manager = nullptr;
};

TEST_F(GameManagerResetTest, DailyAndWeeklyResetsByDate) {
  struct Case {
    const char* what;
    const char* ref;  // SaveDataCom.LastOpenGameTime
    const char* now;  // the wall clock
    bool newDay;
    bool newWeek;
    bool movesForward;  // LastOpenGameTime becomes now
  };
  // A week turns on Sunday or after seven calendar days. Thursday to Friday 8 days later counts
  // although the weekday moved forward, and Sunday 23:00 to the next Sunday 00:10 counts although
  // only 6 days, 1 hour and 10 minutes passed.
  const Case cases[] = {
      {"same day", "2026-12-18T08:00:00+00:00", "2026-12-18T20:00:00+00:00", false, false, true},
      {"month end, Friday to Saturday", "2026-07-31T23:00:00+00:00", "2026-08-01T00:30:00+00:00", true, false, true},
      {"year end, Thursday to Friday", "2026-12-31T22:00:00+00:00", "2027-01-01T01:00:00+00:00", true, false, true},
      {"Saturday to Sunday", "2026-12-19T12:00:00+00:00", "2026-12-20T09:00:00+00:00", true, true, true},
      {"Thursday 25th to Friday 2nd: 8 days", "2024-07-25T10:00:00+00:00", "2024-08-02T10:00:00+00:00", true, true,
       true},
      {"Sunday to Saturday: 6 days", "2026-12-13T10:00:00+00:00", "2026-12-19T10:00:00+00:00", true, false, true},
      {"Sunday to Sunday: 7 days", "2026-12-13T23:00:00+00:00", "2026-12-20T00:10:00+00:00", true, true, true},
      {"clock set back to an earlier day of the month", "2026-12-20T10:00:00+00:00", "2026-12-02T10:00:00+00:00", false,
       false, false},
      // As the game compares (day, then month, then year), a clock set back across a month can
      // still start a day; the weekday went back too.
      {"clock set back to a later day of an earlier month", "2026-03-05T10:00:00+00:00", "2026-02-10T10:00:00+00:00",
       true, true, false},
      {"first run", "0001-01-01T00:00:00", "2026-12-01T10:00:00+00:00", true, true, true},
  };
  for (const Case& c : cases) {
    const engine::DateTime ref = At(c.ref);
    Spend(ref);
    ASSERT_TRUE(engine::Clock::SetIso(c.now));
    engine::LogCapture log;
    manager->ResetInNewDay();
    const SaveDataCom& s = SaveDataCom::Instance();
    EXPECT_EQ(s.RallyTimes, c.newDay ? manager->Config->RallyMaxTickets : 0) << c.what;
    EXPECT_EQ(s.ArenaTimes, c.newDay ? manager->Config->ArenaMaxTickets : 1) << c.what;
    EXPECT_EQ(s.AdGiftIndex, c.newDay ? 1 : 5) << c.what;
    EXPECT_EQ(s.ArenaBestScore, c.newWeek ? 0 : 70) << c.what;
    EXPECT_EQ(s.RallyBestScore, c.newWeek ? 0 : 71) << c.what;
    EXPECT_EQ(s.TotalScore, c.newWeek ? 0 : 72) << c.what;
    EXPECT_EQ(s.shootingScore, c.newWeek ? 0 : 73) << c.what;
    EXPECT_EQ(log.Contains("跨周了！！！跨周了！！！跨周了！！！跨周了！！！跨周了！！！跨周了！！！"), c.newWeek)
        << c.what;
    if (c.newWeek) {
      EXPECT_TRUE(log.Contains(std::to_string(engine::DateTime::Now().dayOfWeek()))) << c.what;
    }
    // Holds only because Now() gives the same instant here as it did inside the reset.
    EXPECT_EQ(s.LastOpenGameTime, c.movesForward ? engine::DateTime::Now() : ref) << c.what;
    // Asked with the planted date, since LastOpenGameTime may already have moved to now.
    EXPECT_EQ(GameManager::IsNewDay(engine::DateTime::Now(), ref), c.newDay) << c.what;
    EXPECT_EQ(GameManager::IsNewWeek(engine::DateTime::Now(), ref), c.newWeek) << c.what;
  }
}

TEST_F(GameManagerResetTest, TheSecondResetOfADayChangesNothing) {
  Spend(At("2026-12-19T12:00:00+00:00"));
  ASSERT_TRUE(engine::Clock::SetIso("2026-12-20T09:00:00+00:00"));
  manager->ResetInNewDay();
  SaveDataCom& s = SaveDataCom::Instance();
  ASSERT_EQ(s.AdGiftIndex, 1);
  // Play goes on: a ticket spent, a gift taken, a best score set.
  s.RallyTimes = 2;
  s.AdGiftIndex = 2;
  s.ArenaBestScore = 40;
  // Nine hours later on the same date: the counters must stay, while LastOpenGameTime still moves
  // on.
  ASSERT_TRUE(engine::Clock::SetIso("2026-12-20T18:00:00+00:00"));
  manager->ResetInNewDay();
  EXPECT_EQ(s.RallyTimes, 2);
  EXPECT_EQ(s.AdGiftIndex, 2);
  EXPECT_EQ(s.ArenaBestScore, 40);
  EXPECT_EQ(s.LastOpenGameTime, At("2026-12-20T18:00:00+00:00"));
}

TEST_F(GameManagerResetTest, TheFirstFrameRunsTheReset) {
  // Saturday to Monday crosses a day and the Sunday that starts a week, so one frame must take the
  // gift index from 5 to 1 and the arena score from 70 to 0.
  Spend(At("2026-12-19T12:00:00+00:00"));
  ASSERT_TRUE(engine::Clock::SetIso("2026-12-21T09:00:00+00:00"));
  w.rt.Step(1 / 60.0f);
  EXPECT_EQ(SaveDataCom::Instance().AdGiftIndex, 1);
  EXPECT_EQ(SaveDataCom::Instance().ArenaBestScore, 0);
}

}  // namespace
