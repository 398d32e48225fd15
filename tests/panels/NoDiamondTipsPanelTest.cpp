// The diamond-shortage panel: the day's count refilled on a later calendar day, a video paying
// the count and lowering it, one payment per opening whichever reward comes, no video loaded,
// and the close button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/NoDiamondTipsPanel.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

using engine::DateTime;
using Paid = std::vector<std::pair<int, double>>;

// HaveOverLimitTime has to compare whole dates, not hours or day numbers. 1 December after 30
// November refills although 1 is less than 30, and 20 November against a last claim on 10 December
// does not, although 20 is more than 10.
TEST(NoDiamondTipsPanelDay, TheCountComesBackOnALaterCalendarDayOnly) {
  struct Case {
    const char* what;
    DateTime now, last;
    bool refill;
  };
  const Case cases[] = {
      {"the next morning", DateTime::FromParts(2026, 12, 18, 8), DateTime::FromParts(2026, 12, 17, 23), true},
      {"later the same day", DateTime::FromParts(2026, 12, 18, 23), DateTime::FromParts(2026, 12, 18, 1), false},
      {"the first of the next month", DateTime::FromParts(2026, 12, 1), DateTime::FromParts(2026, 11, 30), true},
      {"the next year", DateTime::FromParts(2027, 1, 1), DateTime::FromParts(2026, 12, 31), true},
      {"a later day of the month, a month back (clock set back)", DateTime::FromParts(2026, 11, 20),
       DateTime::FromParts(2026, 12, 10), false},
      {"a later day of the month, a year back", DateTime::FromParts(2025, 12, 20), DateTime::FromParts(2026, 12, 10),
       false},
      {"the new save's date", DateTime::FromParts(2026, 12, 18), DateTime::FromParts(2019, 1, 1), true},
  };
  for (const Case& c : cases) EXPECT_EQ(NoDiamondTipsPanel::HaveOverLimitTime(c.now, c.last), c.refill) << c.what;
}

// Each test gets a fresh home scene that can push this panel, a clock that stands on one date, and
// no video until Videos(true) is called.
class NoDiamondTipsPanelTest : public panels_test::VideoPanelWorld {
 protected:
  void SetUp() override {
    VideoPanelWorld::SetUp();
    // The refill depends on today's date, so the clock is pinned before the home scene starts. A
    // claim dated 18 December 2026 then counts as made today.
    engine::Clock::SetIso("2026-12-18T10:00:00+01:00");
    engine::Templates::Register("Test/NoDiamondTipsPanel", BuildPanel);
    panelTemplates = {"Test/NoDiamondTipsPanel"};
    StartHome();
  }
  void TearDown() override {
    // The clock is static and would keep the pinned date for the tests that run after this one in
    // the same process.
    engine::Clock::SetToSystemTime();
    VideoPanelWorld::TearDown();
  }

  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("NoDiamondTipsPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<NoDiamondTipsPanel>();
    engine::Entity* card = Node("Card", root, {860, 860});
    panel->closeBtn = Node("closeBtn", card, {110, 110})->Add<engine::ui::Button>();
    panel->addDiamondBtn = Node("addDiamondBtn", card, {460, 140})->Add<engine::ui::Button>();
    panel->diamondCount = Label("diamondCount", card);
    return root;
  }

  NoDiamondTipsPanel* OpenPanel() {
    auto* panel = dynamic_cast<NoDiamondTipsPanel*>(panels->PushPanel(ComPanelType::NoDiamondTipsPanel));
    rt.StepFrames(1);
    return panel;
  }
  // Invokes the handler directly, so a tap reaches a button whose panel is already closed. A
  // failed ASSERT here leaves only this helper, not the calling test.
  static void Click(const engine::Ref<engine::ui::Button>& button) {
    ASSERT_TRUE(button);
    button->onClick().Invoke();
  }
};

TEST_F(NoDiamondTipsPanelTest, AVideoPaysTheDaysCountAndLowersItReopeningRefillsIt) {
  Videos(true);
  save().CurDayGetDianmondCount = 3;
  NoDiamondTipsPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // No claim was ever stored, so every opening is on a later day: the count is back at 10.
  EXPECT_EQ(save().CurDayGetDianmondCount, 10);
  EXPECT_EQ(panel->diamondCount->text(), "+10");
  Click(panel->addDiamondBtn);
  EXPECT_TRUE(IsOpen(panel)) << "open while the video plays";
  rt.StepFrames(20);
  // Each entry is one payment, diamonds first and coins second, so this is a single payment of 10
  // diamonds.
  EXPECT_EQ(probe->paid, (Paid{{10, 0}}));
  EXPECT_EQ(save().CurDayGetDianmondCount, 9);
  EXPECT_FALSE(IsOpen(panel));
  // The pinned clock has not moved since the first opening, so the rise from 9 to 10 comes from
  // the stored claim date alone.
  OpenPanel();
  EXPECT_EQ(save().CurDayGetDianmondCount, 10);
}

TEST_F(NoDiamondTipsPanelTest, OnTheDayOfTheLastClaimTheCountGoesOnFalling) {
  Videos(true);
  save().LastClickGetDiamondTime = DateTime::FromParts(2026, 12, 18, 7, 0, 0, 0, 60);
  save().CurDayGetDianmondCount = 1;
  // The first round shows and pays 1 and lowers the count to 0. The second shows +0, still records
  // a payment of 0, and must not take the count to -1.
  for (int expected : {1, 0}) {
    NoDiamondTipsPanel* panel = OpenPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->diamondCount->text(), "+" + std::to_string(expected));
    Click(panel->addDiamondBtn);
    rt.StepFrames(20);
  }
  EXPECT_EQ(probe->paid, (Paid{{1, 0}, {0, 0}}));
  EXPECT_EQ(save().CurDayGetDianmondCount, 0) << "never below nothing";
}

TEST_F(NoDiamondTipsPanelTest, EachOpeningPaysOnce) {
  // The bus event of the reward pays nothing before any opening.
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetDiamond);
  EXPECT_TRUE(probe->paid.empty());
  Videos(true);
  NoDiamondTipsPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Click(panel->addDiamondBtn);
  rt.StepFrames(20);
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetDiamond);
  EXPECT_EQ(probe->paid, (Paid{{10, 0}}));
  // Taps on the closed panel start nothing.
  Click(panel->addDiamondBtn);
  EXPECT_FALSE(ads->HasPendingReward());
  // The bus event pays an open panel as its video would.
  OpenPanel();
  ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetDiamond);
  // The second payment is 10 and not 9 because reopening refilled the count before the event came.
  EXPECT_EQ(probe->paid, (Paid{{10, 0}, {10, 0}}));
}

TEST_F(NoDiamondTipsPanelTest, WithNoVideoTheButtonDoesNothingAndCloseJustCloses) {
  NoDiamondTipsPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // Videos(true) is not called in this test, so the tap finds nothing to play.
  Click(panel->addDiamondBtn);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_TRUE(IsOpen(panel));
  EXPECT_TRUE(Toasts().empty());
  Click(panel->closeBtn);
  EXPECT_FALSE(IsOpen(panel));
  rt.StepFrames(20);
  EXPECT_TRUE(probe->paid.empty());
  EXPECT_EQ(save().CurDayGetDianmondCount, 10);
}

TEST_F(NoDiamondTipsPanelTest, AVideoThatEndsAfterTheCloseStillPaysOnce) {
  Videos(true);
  NoDiamondTipsPanel* panel = OpenPanel();
  ASSERT_TRUE(panel);
  Click(panel->addDiamondBtn);
  // Closing pays nothing itself, so it does not use up the opening's one payment. The video that
  // is still playing can pay it afterwards, and the count drops from 10 to 9.
  Click(panel->closeBtn);
  EXPECT_FALSE(IsOpen(panel));
  rt.StepFrames(20);
  EXPECT_EQ(probe->paid, (Paid{{10, 0}}));
  EXPECT_EQ(save().CurDayGetDianmondCount, 9);
}

}  // namespace
