// The VIP panel: level-ups on opening for the videos saved, one level a video while open, the
// diamonds and income of each level, the texts below and at the top level, the range of a
// tampered save, the video button with and without a video, and the red points' refresh.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Configuration.h"
#include "panels/VIPPanel.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

using Paid = std::vector<std::pair<int, double>>;

class VIPPanelTest : public panels_test::VideoPanelWorld {
 protected:
  int redPoints = 0, incomeRefreshes = 0;
  struct Counter : engine::Component {
    int* red = nullptr;
    int* income = nullptr;
    void Red() { ++*red; }
    void Income() { ++*income; }
  };

  void SetUp() override {
    VideoPanelWorld::SetUp();
    engine::Templates::Register("Test/VIPPanel", BuildPanel);
    panelTemplates = {"Test/VIPPanel"};
    StartHome();
    auto* counter = engine::Entity::Create("Counter")->Add<Counter>();
    counter->red = &redPoints;
    counter->income = &incomeRefreshes;
    ComEventCenter::AddListener(ComEventTypeEnum::setRedPoint, CallBack<>(counter, &Counter::Red));
    ComEventCenter::AddListener(ComEventTypeEnum::FreshIncome, CallBack<>(counter, &Counter::Income));
    // The shipped tuning: +0.2 income and 30 offline minutes a level, no next level from 10.
    ASSERT_TRUE(GameManager::instance && GameManager::instance->Config);
    config().MaxVIP = 10;
    config().VIP_Gold = 0.2f;
    config().VIP_Offline = 30;
  }

  Configuration& config() { return *GameManager::instance->Config; }

  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("VIPPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<VIPPanel>();
    engine::Entity* card = Node("Card", root, {900, 1300});
    panel->btn_Close = Node("btn_Close", card, {130, 130})->Add<engine::ui::Button>();
    panel->btn_AD = Node("btn_AD", card, {520, 140})->Add<engine::ui::Button>();
    panel->greyBtn = Node("greyBtn", card, {520, 140});
    panel->greyBtn->SetActive(false);
    for (auto [name, field] : std::vector<std::pair<const char*, engine::Ref<engine::ui::Text> VIPPanel::*>>{
             {"text_CurrentLv", &VIPPanel::text_CurrentLv},
             {"text_NextLv", &VIPPanel::text_NextLv},
             {"text_GoldRace", &VIPPanel::text_GoldRace},
             {"text_GoldRaceNext", &VIPPanel::text_GoldRaceNext},
             {"text_OfflineTime", &VIPPanel::text_OfflineTime},
             {"text_OfflineTimeNext", &VIPPanel::text_OfflineTimeNext},
             {"text_DiamondCount", &VIPPanel::text_DiamondCount},
             {"text_Process", &VIPPanel::text_Process},
             {"text_RestProcess", &VIPPanel::text_RestProcess}})
      panel->*field = Label(name, card);
    auto* slider = Node("slider_Process", card, {760, 60})->Add<engine::ui::Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    panel->slider_Process = slider;
    return root;
  }

  VIPPanel* OpenPanel() {
    auto* panel = dynamic_cast<VIPPanel*>(panels->PushPanel(ComPanelType::VIPPanel));
    rt.StepFrames(1);
    return panel;
  }
  // Every text of the panel, in field order, then the bar.
  static std::vector<std::string> Texts(const VIPPanel& p) {
    std::vector<std::string> out;
    for (const auto* t :
         {&p.text_CurrentLv, &p.text_NextLv, &p.text_GoldRace, &p.text_GoldRaceNext, &p.text_OfflineTime,
          &p.text_OfflineTimeNext, &p.text_DiamondCount, &p.text_Process, &p.text_RestProcess})
      out.push_back((*t)->text());
    out.push_back(std::to_string(p.slider_Process->value()).substr(0, 4));
    return out;
  }
  // One rewarded video watched from the open panel.
  void WatchOne(VIPPanel& panel) {
    Press(panel.btn_AD.Get());
    rt.StepFrames(10);
  }
};

TEST_F(VIPPanelTest, OpeningRaisesTheLevelAsFarAsTheSavedVideosPayFor) {
  struct Case {
    int level, videos;
    int levelAfter, videosAfter;
    Paid paid;
  };
  const Case cases[] = {
      {0, 1, 0, 1, {}},           {0, 2, 1, 0, {{4, 0}}},
      {0, 5, 2, 0, {{12, 0}}},                                // 2 for level 1 (4 diamonds), 3 for level 2 (8)
      {3, 4, 3, 4, {}},                                       // level 4 costs 5
      {0, 20, 5, 0, {{60, 0}}},   {9, 11, 10, 0, {{40, 0}}},  // up to the top level
      {10, 12, 11, 0, {{44, 0}}},                             // and on past it: no upper limit
      {-3, 2, 1, 0, {{4, 0}}},                                // a negative level reads as 0
      {2, -7, 2, -7, {}},                                     // a negative count reads as 0 and is left alone
  };
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.videos));
    panels->ClosePanel(panel);
    probe->paid.clear();
    incomeRefreshes = 0;
    save().VIPLevel = c.level;
    save().RewardAdTimes = c.videos;
    save().income = 1;
    const int reds = redPoints;
    OpenPanel();
    EXPECT_EQ(save().VIPLevel, c.levelAfter);
    EXPECT_EQ(save().RewardAdTimes, c.videosAfter);
    EXPECT_EQ(probe->paid, c.paid) << "all the level-ups of one opening in one reward";
    const int ups = c.levelAfter - std::max(c.level, 0);
    EXPECT_NEAR(save().income, 1 + 0.2 * ups, 1e-5);
    EXPECT_EQ(incomeRefreshes, ups);
    EXPECT_EQ(redPoints, reds + 1) << "the home screen looks at its red points again";
  }
}

TEST_F(VIPPanelTest, TheLevelsTextsBelowTheTopLevel) {
  save().VIPLevel = 2;
  save().RewardAdTimes = 1;
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Texts(*panel),
            (std::vector<std::string>{"2", "3", "+40%", "Next level: +60%", "210minute", "Next level: 240minute", "12",
                                      "1/4", "Watch 3 more videos to level up", "0.25"}));
  // In Chinese the unit is the table's own word, at both levels.
  panels->isChinese = true;
  panel->InitValue();
  EXPECT_EQ(panel->text_OfflineTime->text(), "210分钟");
  EXPECT_EQ(panel->text_OfflineTimeNext->text(), panels->GetStrLanguage("nextVIP") + "240分钟");
}

TEST_F(VIPPanelTest, AtTheTopLevelThereIsNoNextButVideosStillCountAndRaiseIt) {
  Videos(true);
  save().VIPLevel = 10;
  save().RewardAdTimes = 10;
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Texts(*panel),
            (std::vector<std::string>{"10", "∞", "+200%", "", "450minute", "", "--", "-/-", "", "1.00"}));
  WatchOne(*panel);
  EXPECT_EQ(save().RewardAdTimes, 11);
  EXPECT_TRUE(probe->paid.empty());
  WatchOne(*panel);
  EXPECT_EQ(save().VIPLevel, 11);
  EXPECT_EQ(save().RewardAdTimes, 0);
  EXPECT_EQ(probe->paid, (Paid{{44, 0}}));
  EXPECT_EQ(panel->text_CurrentLv->text(), "11");
}

TEST_F(VIPPanelTest, EachVideoRaisesAtMostOneLevelAndItsDiamondsArePaidAtOnce) {
  Videos(true);
  save().VIPLevel = 3;
  save().RewardAdTimes = 4;
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->text_Process->text(), "4/5");
  WatchOne(*panel);
  EXPECT_EQ(save().VIPLevel, 4);
  EXPECT_EQ(save().RewardAdTimes, 0);
  EXPECT_EQ(probe->paid, (Paid{{16, 0}}));
  EXPECT_EQ(panel->text_Process->text(), "0/6");
  EXPECT_EQ(panel->text_DiamondCount->text(), "20");
  EXPECT_EQ(panel->text_RestProcess->text(), "Watch 6 more videos to level up");
  // Even with the count pushed past the next cost while open, one video gives one level.
  save().RewardAdTimes = 40;
  WatchOne(*panel);
  EXPECT_EQ(save().VIPLevel, 5);
  EXPECT_EQ(save().RewardAdTimes, 35);
  // The bus event that nothing sends levels up the same way.
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshVIP);
  EXPECT_EQ(save().VIPLevel, 6);
  EXPECT_EQ(probe->paid, (Paid{{16, 0}, {20, 0}, {24, 0}}));
}

TEST_F(VIPPanelTest, AVideoClosedWithoutItsRewardCountsNothing) {
  Videos(true);
  sdk.ScriptVideo(engine::AdSimulator::VideoOutcome::ClosedWithoutReward);
  save().RewardAdTimes = 1;
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  WatchOne(*panel);
  EXPECT_EQ(save().RewardAdTimes, 1);
  EXPECT_EQ(save().VIPLevel, 0);
  WatchOne(*panel);
  EXPECT_EQ(save().VIPLevel, 1);
}

TEST_F(VIPPanelTest, ATamperedCountSumsIn64BitsAndThePayoutSaturates) {
  save().VIPLevel = 0;
  save().RewardAdTimes = INT_MAX;
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // About 65,500 level-ups: their diamonds, 2 L (L + 1), are well past what an int holds.
  const long long level = save().VIPLevel;
  EXPECT_GT(level, 65000);
  EXPECT_GT(2 * level * (level + 1), static_cast<long long>(INT_MAX));
  EXPECT_GE(save().RewardAdTimes, 0);
  EXPECT_LT(save().RewardAdTimes, level + 2) << "every level the videos paid for was taken";
  EXPECT_EQ(probe->paid, (Paid{{INT_MAX, 0}}));
  EXPECT_EQ(panel->_DiamondGet, 0);
  EXPECT_EQ(panel->text_NextLv->text(), "∞");
}

TEST_F(VIPPanelTest, WithNoVideoTheButtonGreysAndClosingStopsTheWait) {
  VIPPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_AD.Get());
  EXPECT_EQ(Toasts(), std::vector<std::string>{panels->GetStrLanguage("NoAd")});
  EXPECT_FALSE(panel->btn_AD->entity().activeSelf());
  EXPECT_TRUE(panel->greyBtn->activeSelf());
  // Ten checks without a video bring the button back.
  rt.StepSeconds(10.5);
  EXPECT_FALSE(panel->VideoWaiting());
  EXPECT_TRUE(panel->btn_AD->entity().activeSelf());
  EXPECT_FALSE(panel->greyBtn->activeSelf());
  Press(panel->btn_AD.Get());
  ASSERT_TRUE(panel->VideoWaiting());
  Press(panel->btn_Close.Get());
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_FALSE(panel->VideoWaiting());
  Videos(true);
  rt.StepSeconds(3);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_EQ(save().RewardAdTimes, 0);
  // Opened again, the video button is usable.
  OpenPanel();
  EXPECT_TRUE(panel->btn_AD->entity().activeSelf());
  EXPECT_FALSE(panel->greyBtn->activeSelf());
  WatchOne(*panel);
  EXPECT_EQ(save().RewardAdTimes, 1);
}

}  // namespace
