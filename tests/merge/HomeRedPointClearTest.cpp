// Red points lit on a new day go out once what they wait for is done: the daily merge mission
// claimed in the missions panel, the sign-in of the day and the VIP level-up each leave the save
// as their panels leave it, and the home screen's recheck clears that point and only that one.
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/PanelManager.h"
#include "foundation/UIEventListener.h"
#include "panels/MissionPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

class HomeRedPointClearTest : public HomeWorld {
 protected:
  void SetUp() override {
    HomeWorld::SetUp();
    engine::Clock::SetIso("2026-12-19T09:00:00+01:00");
    // The missions panel with its daily merge mission: claim button, received mark, close.
    engine::Templates::Register("Test/Panels/MissionPanel", [] {
      engine::Entity* root = engine::Entity::CreateWith<engine::ui::UiTransform>("MissionPanel");
      auto* panel = root->Add<MissionPanel>();
      auto button = [root](const char* name) {
        engine::Entity* b = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &root->transform());
        b->Add<engine::ui::Image>();
        return b->Add<engine::ui::Button>();
      };
      panel->btn_MergeGet = button("btn_MergeGet");
      panel->btn_Close = button("btn_Close");
      panel->MergeHaveGet = engine::Entity::CreateWith<engine::ui::UiTransform>("MergeHaveGet", &root->transform());
      return root;
    });
    engine::Scenes::Register("demo", [this] {
      BuildDemo();
      ui->btn_Mission = Ui(ui->transform(), "btn_Mission", {100, 100});
      controller->PanelList.emplace_back(engine::Templates::Get("Test/Panels/MissionPanel"));
    });
  }
  void TearDown() override {
    engine::Clock::SetToSystemTime();
    HomeWorld::TearDown();
    engine::Templates::UnregisterAll();
  }
  static bool On(const engine::Ref<engine::Entity>& e) { return e.Get() && e->activeSelf(); }
  static bool On(const engine::Ref<engine::ui::Image>& i) { return i.Get() && i->entity().activeSelf(); }
  void Recheck() { ComEventCenter::Broadcast(ComEventTypeEnum::setRedPoint); }
  // A finger down on the button, through its relay.
  static void Press(engine::Entity* button) {
    ASSERT_TRUE(button);
    engine::ui::PointerData data;
    button->Get<UIEventListener>()->OnPointerDown(data);
  }
};

TEST_F(HomeRedPointClearTest, EachPointGoesWhenWhatItWaitsForIsDone) {
  const ExpectFaults declared{"MissionPanel: no achievement row template, list or table; the list sta"};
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

  // The mission claimed in its panel, twice over: paid once, nothing is left under the menu.
  Press(ui->btn_Mission.Get());
  rt.StepFrames(2);
  auto* missions = dynamic_cast<MissionPanel*>(PanelManager::Instance()->GetUI(ComPanelType::MissionPanel));
  ASSERT_TRUE(missions);
  ASSERT_TRUE(missions->btn_MergeGet->entity().activeSelf());
  const double coins = save().CoinsNum;
  Press(&missions->btn_MergeGet->entity());
  Press(&missions->btn_MergeGet->entity());
  rt.StepFrames(1);
  EXPECT_DOUBLE_EQ(save().CoinsNum, coins + MissionPanel::kMergeCoins);
  EXPECT_TRUE(save().HaveGetMergeReward);
  EXPECT_FALSE(missions->btn_MergeGet->entity().activeSelf());
  EXPECT_TRUE(On(missions->MergeHaveGet));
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
