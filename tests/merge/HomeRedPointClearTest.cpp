// Red points lit on a new day go out once what they wait for is done: the sign-in of the day,
// the claim of the daily merge mission and the VIP level-up each leave the save as their panels
// leave it, and the home screen's recheck on the bus clears that point and only that one.
#include <string>

#include "engine/core/Clock.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

class HomeRedPointClearTest : public HomeWorld {
 protected:
  void SetUp() override {
    HomeWorld::SetUp();
    engine::Clock::SetIso("2026-12-19T09:00:00+01:00");
  }
  void TearDown() override {
    engine::Clock::SetToSystemTime();
    HomeWorld::TearDown();
  }
  static bool On(const engine::Ref<engine::Entity>& e) { return e.Get() && e->activeSelf(); }
  static bool On(const engine::Ref<engine::ui::Image>& i) { return i.Get() && i->entity().activeSelf(); }
  void Recheck() { ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint); }
};

TEST_F(HomeRedPointClearTest, EachPointGoesWhenWhatItWaitsForIsDone) {
  const engine::DateTime yesterday = *engine::DateTime::Parse("2026-12-18T21:00:00+01:00");
  FreshSave().SpaceUseList = List({});
  save().LastSignInDay = yesterday;
  save().AchievementNumList = std::vector<int>(46, 0);
  save().AchievementGetList = std::vector<int>(46, 0);
  // Yesterday's merge mission was claimed and starts again; today's five merges are done.
  save().HaveGetMergeReward = true;
  save().LastGetMergeRewardDay = yesterday;
  save().MergeTimes = 5;
  save().RewardAdTimes = 2;  // VIP 0 -> 1 is due
  StartDemo();
  ASSERT_FALSE(save().HaveGetMergeReward);
  save().MergeTimes = 5;
  Recheck();
  ASSERT_TRUE(On(ui->redPointCheckIn));
  ASSERT_TRUE(On(ui->redPointTask));
  ASSERT_TRUE(On(ui->VIP_RedPoint));
  ASSERT_TRUE(On(ui->redPoint1));

  // Signed in today: the menu's point stays for the unclaimed mission.
  save().LastSignInDay = engine::DateTime::Now();
  Recheck();
  EXPECT_FALSE(On(ui->redPointCheckIn));
  EXPECT_TRUE(On(ui->redPointTask));
  EXPECT_TRUE(On(ui->redPoint1));
  EXPECT_TRUE(On(ui->VIP_RedPoint));

  // The mission claimed today: nothing is left under the menu.
  save().HaveGetMergeReward = true;
  save().LastGetMergeRewardDay = engine::DateTime::Now();
  Recheck();
  EXPECT_FALSE(On(ui->redPointTask));
  EXPECT_FALSE(On(ui->redPoint1));
  EXPECT_EQ(save().MergeTimes, 5) << "a claim of today is not reset today";
  EXPECT_TRUE(On(ui->VIP_RedPoint));

  // The VIP level taken.
  save().VIPLevel = 1;
  Recheck();
  EXPECT_FALSE(On(ui->VIP_RedPoint));
  EXPECT_FALSE(On(ui->redPointCheckIn));
}

}  // namespace
}  // namespace home_test
