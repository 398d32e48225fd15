// The speed panel: the time-left text and bar, the diamond purchase and its shortfall, the video
// with and without a video loaded, a reward after the close, and the boost running out while
// the panel shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/SpeedPanel.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

using engine::ui::UiTransform;

TEST(SpeedPanelTime, MinutesAndSecondsOfTheBoostLeft) {
  // Seconds are cut, not rounded: 149.9 becomes 149, which is 2 minutes and 29 seconds. Minutes do
  // not roll over into hours, so 3600 reads 60:00 and 6000 reads 100:00. A negative time reads as
  // zero.
  const std::vector<std::pair<float, std::string>> cases = {{0, "00:00"},      {150, "02:30"},      {149.9f, "02:29"},
                                                            {59.99f, "00:59"}, {3600, "60:00"},     {6000, "100:00"},
                                                            {-3, "00:00"},     {1e9f, "1666666:40"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SpeedPanel::ShowTime(seconds), text) << seconds;
}

class SpeedPanelTest : public panels_test::VideoPanelWorld {
 protected:
  void SetUp() override {
    VideoPanelWorld::SetUp();
    engine::Templates::Register("Test/SpeedPanel", BuildPanel);
    // This and the registration come before StartHome, as in the sign-in fixture; each test then
    // writes its save values before opening the panel.
    panelTemplates = {"Test/SpeedPanel"};
    StartHome();
  }

  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("SpeedPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<SpeedPanel>();
    engine::Entity* card = Node("Card", root, {900, 1000});
    panel->btn_Close = Node("btn_Close", card, {110, 110})->Add<engine::ui::Button>();
    panel->btn_Diamond = Node("btn_Diamond", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_Ad = Node("btn_Ad", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_AdGray = Node("btn_AdGray", card, {380, 140});
    panel->text_ShowTime = Label("text_ShowTime", card);
    auto* slider = Node("Slider_Time", card, {700, 40})->Add<engine::ui::Slider>();
    // The bar runs from 0 to 1, as the panel sets it to a fraction of half an hour, not to
    // seconds.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    panel->Slider_Time = slider;
    return root;
  }

  // One frame is stepped after the push, so the text and the bar can be read at once. The pointer
  // is null if no speed panel was opened.
  SpeedPanel* OpenPanel() {
    auto* panel = dynamic_cast<SpeedPanel*>(panels->PushPanel(ComPanelType::SpeedPanel));
    rt.StepFrames(1);
    return panel;
  }
};

TEST_F(SpeedPanelTest, ThreeDiamondsBuyTheBoostAndClose) {
  save().DiamondNum = 5;
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->text_ShowTime->text(), "00:00");
  Press(panel->btn_Diamond.Get());
  // The boost costs 3 diamonds, 5 - 3 = 2, and adds 150 seconds at double speed.
  EXPECT_EQ(save().DiamondNum, 2);
  EXPECT_FLOAT_EQ(save().speed, 2);
  // The countdown's first second goes at once.
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 149);
  EXPECT_EQ(panel->text_ShowTime->text(), "02:29");
  // The bar is full at 1800 seconds, half an hour.
  EXPECT_FLOAT_EQ(panel->Slider_Time->value(), 149.0f / 1800);
  EXPECT_EQ(probe->speedRefreshes, 1);
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_FALSE(panel->ShowRunning()) << "a closed panel's display stops";
  // The boost runs its course on the controller's clock.
  rt.StepSeconds(100);
  EXPECT_FLOAT_EQ(save().speed, 2);
  rt.StepSeconds(55);
  EXPECT_FLOAT_EQ(save().speed, 1);
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 0);
}

TEST_F(SpeedPanelTest, BuyingAddsToTheTimeLeftAndTheBarFillsAtHalfAnHour) {
  save().DiamondNum = 30;
  save().LastSpeedTime = 2000;
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // 2000 seconds are 33 minutes and 20 seconds.
  EXPECT_EQ(panel->text_ShowTime->text(), "33:20");
  EXPECT_FLOAT_EQ(panel->Slider_Time->value(), 1) << "2000 s is past the full bar";
  Press(panel->btn_Diamond.Get());
  // The purchase adds to what is left instead of replacing it: 2000 + 150, less the second that
  // goes at once, is 2149.
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 2149);
  EXPECT_EQ(save().DiamondNum, 27);
}

TEST_F(SpeedPanelTest, TwoDiamondsOpenTheDiamondOfferAndKeepThePanel) {
  // One diamond short of the price. The refusal must come before anything is spent or granted, so
  // the save stays as it was and the panel stays open behind the offer.
  save().DiamondNum = 2;
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Diamond.Get());
  EXPECT_TRUE(offer->entity().activeSelf());
  EXPECT_EQ(offer->_tipType, TipsType::NoDiamond);
  EXPECT_EQ(save().DiamondNum, 2);
  EXPECT_FLOAT_EQ(save().speed, 1);
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 0);
  EXPECT_TRUE(IsOpen(panel));
  EXPECT_EQ(probe->speedRefreshes, 0);
}

// Unlike the sign-in panel, this one closes on the tap, and closing ends the wait. A video that
// loads afterwards must not start unasked.
TEST_F(SpeedPanelTest, WithNoVideoTheTapTellsSoClosesAndNoVideoComesLater) {
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  EXPECT_EQ(Toasts(), std::vector<std::string>{panels->GetStrLanguage("NoAd")});
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_FALSE(panel->VideoWaiting()) << "closing ends the wait";
  Videos(true);
  rt.StepSeconds(12);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 0);
  EXPECT_FLOAT_EQ(save().speed, 1);
  // Opened again, the video button is usable and plays.
  OpenPanel();
  EXPECT_TRUE(panel->btn_Ad->entity().activeSelf());
  EXPECT_FALSE(panel->btn_AdGray->activeSelf());
  Press(panel->btn_Ad.Get());
  EXPECT_TRUE(ads->HasPendingReward());
}

TEST_F(SpeedPanelTest, TheVideoRewardAfterTheCloseGivesTheBoost) {
  Videos(true);
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  EXPECT_FALSE(IsOpen(panel)) << "the tap closes the panel";
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 0);
  rt.StepFrames(30);
  // A tolerance of a second, because the countdown goes on during the frames in which the video
  // plays.
  EXPECT_NEAR(save().LastSpeedTime, 149, 1);
  EXPECT_FLOAT_EQ(save().speed, 2);
  EXPECT_EQ(probe->speedRefreshes, 1);
  EXPECT_FALSE(panel->ShowRunning()) << "the closed panel's display stays stopped";
  EXPECT_FALSE(IsOpen(panel));
  // The bus event that nothing sends would grant it as well.
  ComEventCenter::Broadcast(ComEventTypeEnum::SpeedAdCallBack);
  // A second grant adds up as well: 149 + 150, less the second that goes at once, is 298.
  EXPECT_NEAR(save().LastSpeedTime, 298, 1);
}

TEST_F(SpeedPanelTest, TheBoostRunningOutWhileShownSetsTheSpeedBack) {
  // The boost is written straight into the save, not bought, so no countdown starts and the 5
  // seconds stand still until the test sets them to 0.
  save().speed = 2;
  save().LastSpeedTime = 5;
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  rt.StepFrames(3);
  EXPECT_EQ(panel->text_ShowTime->text(), "00:05");
  EXPECT_FLOAT_EQ(save().speed, 2);
  save().LastSpeedTime = 0;  // no countdown of the controller runs here: the panel sees it end
  rt.StepFrames(2);
  EXPECT_FLOAT_EQ(save().speed, 1);
  EXPECT_EQ(panel->text_ShowTime->text(), "00:00");
  // Running out resets the speed, empties the text and the bar and stops the display, but leaves
  // the panel open.
  EXPECT_FLOAT_EQ(panel->Slider_Time->value(), 0);
  EXPECT_FALSE(panel->ShowRunning());
  EXPECT_TRUE(IsOpen(panel));
}

TEST_F(SpeedPanelTest, CloseShutsOnlyThisPanelAndItsButtonsThenIgnoreTaps) {
  // Nine diamonds would pay for three boosts, so an unchanged count means the tap was ignored, not
  // refused for want of diamonds. No video is loaded either, so a video button still listening
  // would have shown a toast.
  save().DiamondNum = 9;
  SpeedPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Press(panel->btn_Close.Get());
  EXPECT_FALSE(IsOpen(panel));
  Press(panel->btn_Diamond.Get());
  Press(panel->btn_Ad.Get());
  EXPECT_EQ(save().DiamondNum, 9);
  EXPECT_FLOAT_EQ(save().LastSpeedTime, 0);
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
