// The home screen's gun income line from a tampered save, the mode buttons with their tickets,
// the red points with the daily missions' reset, and the limited gift's daily counter.
#include <climits>
#include <string>

#include "engine/core/Clock.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

// Checks what the home screen shows and resets from a given save. Most tests loop over a table:
// write a fresh save, start the scene, then read the ui's texts, colours and active flags or the
// save itself. Two also change the save while the scene runs and broadcast FreshMainUI or
// setRedPoint, since the screen redraws on those events. SetUp puts the clock at a fixed time and
// TearDown gives the system time back, so the date rules don't depend on the day of the run; tests
// about dates set their own time before the scene starts.
class HomeModesTest : public HomeWorld {
 protected:
  void SetUp() override {
    HomeWorld::SetUp();
    engine::Clock::SetIso(kNow);
  }
  void TearDown() override {
    engine::Clock::SetToSystemTime();
    HomeWorld::TearDown();
  }
  // A reference that is not set counts as hidden. Only the entity's own flag is read, not whether
  // its parents are active.
  static bool On(const engine::Ref<engine::Entity>& e) { return e.Get() && e->activeSelf(); }
  static bool On(const engine::Ref<engine::ui::Image>& i) { return i.Get() && i->entity().activeSelf(); }
  static bool Locked(const engine::Ref<engine::Entity>& button) {
    return button->transform().Child("Lock")->entity().activeSelf();
  }
  static constexpr const char* kNow = "2026-12-18T10:00:00+01:00";
};

// The valid range is 1 to 40, and anything outside it counts as 1. The line shows twice the level
// at shooting level 1, so 7 gives 14% and 41 falls back to 2%. INT_MIN and INT_MAX are there
// because arithmetic on them before the range check would overflow.
TEST_F(HomeModesTest, ASelectedGunOutsideTheGunLevelsReadsAsTheFirstGun) {
  struct Case {
    int selected;
    const char* line;  // at shooting level 1: twice the gun level, in percent
  };
  for (const Case& c : {Case{1, "Gun bonus +2%"}, Case{7, "Gun bonus +14%"}, Case{40, "Gun bonus +80%"},
                        Case{41, "Gun bonus +2%"}, Case{99, "Gun bonus +2%"}, Case{0, "Gun bonus +2%"},
                        Case{-5, "Gun bonus +2%"}, Case{INT_MIN, "Gun bonus +2%"}, Case{INT_MAX, "Gun bonus +2%"}}) {
    SCOPED_TRACE(c.selected);
    FreshSave().SpaceUseList = List({});
    save().shootingLevel = 1;
    save().SelectGun = c.selected;
    StartDemo();
    EXPECT_EQ(ui->text_GunIncrease->text(), c.line);
  }
}

// Both modes start one step short of or below their limit and are then brought exactly to it:
// shooting level 4 to 5 for the rally, gun level 6 to 8 for the arena. The limits are therefore
// inclusive. Tickets are shown even while the button is locked.
TEST_F(HomeModesTest, ModeButtonsShowTheBestOrTheLockAndTheirTickets) {
  FreshSave().SpaceUseList = List({});
  save().shootingLevel = 4;  // the rally opens at level 5
  save().RallyTimes = 1;
  save().RallyBestScore = 120;
  save().MaxGunLevel = 6;
  save().ArenaOpenGunLevel = 8;
  save().ArenaTimes = 0;
  save().ArenaBestScore = 55;
  save().LastOpenGameTime = engine::DateTime::Now();  // played today: no daily or weekly reset
  StartDemo();
  EXPECT_EQ(ui->text_RallyBest->text(), "Locked");
  EXPECT_TRUE(Locked(ui->btn_Rally));
  // Text and button picture share the same grey while locked, and both must return to white on
  // unlocking.
  EXPECT_EQ(ui->text_RallyBest->color(), engine::Color(0.7f, 0.7f, 0.7f, 1));
  EXPECT_EQ(ui->btn_Rally->Get<engine::ui::Image>()->color(), engine::Color(0.7f, 0.7f, 0.7f, 1));
  EXPECT_EQ(ui->text_RallyTickts->text(), "1/3");
  EXPECT_EQ(ui->text_ArenaBest->text(), "Unlocks at gun level 8");
  EXPECT_TRUE(Locked(ui->btn_Arena));
  EXPECT_EQ(ui->text_ArenaTickts->text(), "0/3");

  // A level won and a gun merged elsewhere: the home screen's refresh unlocks both.
  save().shootingLevel = 5;
  save().MaxGunLevel = 8;
  // The save alone changes nothing on screen; this event makes the buttons read it again.
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshMainUI);
  EXPECT_EQ(ui->text_RallyBest->text(), "BEST: 120");
  EXPECT_FALSE(Locked(ui->btn_Rally));
  EXPECT_EQ(ui->text_RallyBest->color(), engine::Color::White());
  EXPECT_EQ(ui->text_ArenaBest->text(), "BEST: 55");
  EXPECT_FALSE(Locked(ui->btn_Arena));
  EXPECT_EQ(ui->btn_Arena->Get<engine::ui::Image>()->color(), engine::Color::White());

  // The tickets' videos: the rally's fills to the most, the arena's adds one.
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdGetRallyTimes);
  // From 1 straight to 3 with a single video.
  EXPECT_EQ(save().RallyTimes, 3);
  EXPECT_EQ(ui->text_RallyTickts->text(), "3/3");
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdGetArenaTimes);
  // Sent twice to tell adding one from filling up: 0 becomes 2, not 3.
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchAdGetArenaTimes);
  EXPECT_EQ(save().ArenaTimes, 2);
  EXPECT_EQ(ui->text_ArenaTickts->text(), "2/3");
}

// This is about the button being there at all, which is separate from its lock. The unfinished
// guide hides both buttons even with both modes open. For the arena the level must lie within the
// guns that exist: 0 means not opened, and 41 is past the last gun, 40, so both hide the button.
TEST_F(HomeModesTest, ModeButtonsAppearOnlyAfterTheGuideAndWhenTheirModeIsOpen) {
  struct Case {
    const char* what;
    bool guideDone, rallyOpen;
    int arenaGunLevel;
    bool rally, arena;
  };
  const Case cases[] = {
      {"a new player", false, true, 3, false, false},     {"nothing opened", true, false, 0, false, false},
      {"the rally", true, true, 0, true, false},          {"the arena", true, false, 3, false, true},
      {"past the last gun", true, true, 41, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshSave(c.guideDone).SpaceUseList = List({});
    save().isOpenRally = c.rallyOpen;
    save().ArenaOpenGunLevel = c.arenaGunLevel;
    StartDemo();
    EXPECT_EQ(On(ui->btn_Rally), c.rally);
    EXPECT_EQ(On(ui->btn_Arena), c.arena);
  }
}

// Each row changes one thing on a save where nothing waits, so only its own point may light. Pairs
// of rows mark the limits: three videos light the task point and two don't, two reward ads light
// the VIP point and one doesn't. Claiming a reward puts its point out again.
TEST_F(HomeModesTest, RedPointsFollowWhatWaits) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can't capture; the day they need is passed through
    // the static signedIn.
    void (*change)(SaveDataCom&);
    bool task, checkIn, vip, store;
  };
  const engine::DateTime today = engine::DateTime::Now();
  static engine::DateTime signedIn;
  signedIn = today;
  const Case cases[] = {
      {"signed in today, nothing waits", [](SaveDataCom&) {}, false, false, false, false},
      {"never signed in", [](SaveDataCom& s) { s.LastSignInDay = SaveDataCom::MinDate(); }, false, true, false, false},
      {"five merges unclaimed", [](SaveDataCom& s) { s.MergeTimes = 5; }, true, false, false, false},
      {"five merges claimed",
       [](SaveDataCom& s) {
         s.MergeTimes = 5;
         s.HaveGetMergeReward = true;
         // The claim is dated today, because the start clears a claim from an earlier day together
         // with its count.
         s.LastGetMergeRewardDay = signedIn;
       },
       false, false, false, false},
      {"three videos unclaimed", [](SaveDataCom& s) { s.WatchAdTimes = 3; }, true, false, false, false},
      {"two videos", [](SaveDataCom& s) { s.WatchAdTimes = 2; }, false, false, false, false},
      {"an achievement reached", [](SaveDataCom& s) { (*s.AchievementNumList)[0] = 30; }, true, false, false, false},
      {"an achievement claimed",
       [](SaveDataCom& s) {
         (*s.AchievementNumList)[0] = 30;
         (*s.AchievementGetList)[0] = 1;
       },
       false, false, false, false},
      {"a VIP level due", [](SaveDataCom& s) { s.RewardAdTimes = 2; }, false, false, true, false},
      {"a VIP level not yet", [](SaveDataCom& s) { s.RewardAdTimes = 1; }, false, false, false, false},
      {"the last VIP level",
       [](SaveDataCom& s) {
         // At level 10 there is no further level to claim, so even 100 ads light nothing.
         s.VIPLevel = 10;
         s.RewardAdTimes = 100;
       },
       false, false, false, false},
      {"gun level 7 for the store", [](SaveDataCom& s) { s.MaxGunLevel = 7; }, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshSave().SpaceUseList = List({});
    // Puts out the check-in point, which would otherwise light redPoint1 as well.
    save().LastSignInDay = today;
    save().AchievementNumList = std::vector<int>(46, 0);
    save().AchievementGetList = std::vector<int>(46, 0);
    // Applied after the neutral values, which it may overwrite, and before the start, which draws
    // the points.
    c.change(save());
    StartDemo();
    EXPECT_EQ(On(ui->redPointTask), c.task);
    EXPECT_EQ(On(ui->redPointCheckIn), c.checkIn);
    // One shared point for tasks and check-in: it lights when either of them does.
    EXPECT_EQ(On(ui->redPoint1), c.task || c.checkIn);
    EXPECT_EQ(On(ui->VIP_RedPoint), c.vip);
    EXPECT_EQ(On(ui->Store_RedPoint), c.store);
    // The pulse must exist exactly as long as the store point is shown.
    EXPECT_EQ(static_cast<bool>(ui->_StoreRedTween), c.store);
  }
}

TEST_F(HomeModesTest, TheStorePointPulsesAndRedPointsRecheckOnTheBus) {
  FreshSave().SpaceUseList = List({});
  save().MaxGunLevel = 7;
  save().LastSignInDay = engine::DateTime::Now();
  StartDemo();
  engine::Transform& point = ui->Store_RedPoint->transform();
  rt.StepSeconds(0.1);
  EXPECT_GT(point.localScale().x, 1.0f);  // on its way to 1.1
  EXPECT_LE(point.localScale().x, 1.1f);
  // After 1.6 s in total the tween is still held, so the pulse repeats instead of ending after one
  // round.
  rt.StepSeconds(1.5);  // past the yo-yo and the pause: a second round
  EXPECT_TRUE(ui->_StoreRedTween);
  EXPECT_FALSE(On(ui->redPointTask));
  // Five merges make the daily reward due, but the point stays dark until the event below.
  save().MergeTimes = 5;
  ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  EXPECT_TRUE(On(ui->redPointTask));
  EXPECT_TRUE(On(ui->redPoint1));
  // Below gun level 7 the point goes and its pulse stops.
  save().MaxGunLevel = 6;
  ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint);
  EXPECT_FALSE(On(ui->Store_RedPoint));
  EXPECT_FALSE(ui->_StoreRedTween);
}

// What counts is the calendar date, not the hours passed: two minutes across midnight reset the
// missions, almost 24 hours within one day don't. The row from 30 November to 1 December would
// fail if only the day of the month were compared, since 1 is less than 30. A claim dated after
// the present day leaves everything as it is.
TEST_F(HomeModesTest, TheDailyMissionsStartAgainOnALaterCalendarDayOnly) {
  struct Case {
    const char* now;
    const char* claimed;  // when both rewards were claimed
    bool reset;
  };
  const Case cases[] = {
      {"2026-12-18T23:59:00+01:00", "2026-12-18T00:01:00+01:00", false},  // the same day
      {"2026-12-19T00:01:00+01:00", "2026-12-18T23:59:00+01:00", true},   // the next day
      {"2027-01-01T09:00:00+01:00", "2026-12-31T09:00:00+01:00", true},   // over the year's end
      {"2026-12-01T09:00:00+01:00", "2026-11-30T09:00:00+01:00", true},   // a smaller day of the month
      {"2026-12-17T09:00:00+01:00", "2026-12-18T09:00:00+01:00", false},  // a clock set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // Set before the scene starts, because the start compares this time with the claim days and
    // does the reset.
    engine::Clock::SetIso(c.now);
    FreshSave().SpaceUseList = List({});
    const engine::DateTime claimed = *engine::DateTime::Parse(c.claimed);
    // Counts above zero and claimed flags, so that a reset shows in all four values.
    save().WatchAdTimes = 4;
    save().HaveGetWatchAdReward = true;
    save().LastGetVideoRewardDay = claimed;
    save().MergeTimes = 5;
    save().HaveGetMergeReward = true;
    save().LastGetMergeRewardDay = claimed;
    StartDemo();
    EXPECT_EQ(save().WatchAdTimes, c.reset ? 0 : 4);
    EXPECT_EQ(save().HaveGetWatchAdReward, !c.reset);
    EXPECT_EQ(save().MergeTimes, c.reset ? 0 : 5);
    EXPECT_EQ(save().HaveGetMergeReward, !c.reset);
  }
}

// The first two rows differ only in the coin gift's date: one day back keeps the 3 offers, two
// days back refills them to 10. In the third the coin gift is just two hours old, so the refill
// comes from the wheel's date lying in another month. The last row has a coin gift one day old,
// which is not enough by itself, and a wheel date in the previous year.
TEST_F(HomeModesTest, TheLimitedGiftsCoinOffersComeBackAfterADay) {
  struct Case {
    const char* now;
    const char* lastCoinGift;
    const char* lastWheel;
    bool refilled;
  };
  const Case cases[] = {
      {"2026-12-18T10:00:00+01:00", "2026-12-17T10:00:00+01:00", "2026-12-18T08:00:00+01:00", false},
      {"2026-12-18T10:00:00+01:00", "2026-12-16T10:00:00+01:00", "2026-12-18T08:00:00+01:00", true},
      {"2026-12-18T10:00:00+01:00", "2026-12-18T08:00:00+01:00", "2026-11-30T08:00:00+01:00",
       true},  // the wheel's month
      {"2027-01-02T10:00:00+01:00", "2027-01-01T10:00:00+01:00", "2026-12-31T08:00:00+01:00", true},  // its year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastCoinGift);
    engine::Clock::SetIso(c.now);
    FreshSave().SpaceUseList = List({});
    // Differs from the full 10, so a refill can be told from an untouched count.
    save().CurDayLastLimitCoinTimes = 3;
    save().LastShouLimitCoinTime = *engine::DateTime::Parse(c.lastCoinGift);
    save().LastRotateWheelTime = *engine::DateTime::Parse(c.lastWheel);
    StartDemo();
    EXPECT_EQ(save().CurDayLastLimitCoinTimes, c.refilled ? 10 : 3);
  }
}

}  // namespace
}  // namespace home_test
