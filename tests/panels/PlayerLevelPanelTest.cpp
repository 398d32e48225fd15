// The player-level panel: each level's rows, the card's height and the new space, collecting
// once, doubling by video (also when the video comes late or not at all), and a level-up while
// the panel still waits adding to what it pays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/PlayerLevelPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

using engine::ui::UiTransform;
using Paid = std::vector<std::pair<int, double>>;

// The columns are text, so the panel has to read the numbers itself. LevelRow(4, "1.5K", "7")
// gives {"4", "100", "7", "1.5K", "7"}; the third column is the level plus 3.
PlayerLevelsInfo LevelRow(int level, const std::string& coins, const std::string& diamonds) {
  return {std::to_string(level), "100", std::to_string(level + 3), coins, diamonds};
}

// LevelUp drives the tests: it pushes the panel for a level, and what the panel hands out is read
// back from the probe, rewards in paid and spaces in spaces.
class PlayerLevelPanelTest : public panels_test::VideoPanelWorld {
 protected:
  void SetUp() override {
    VideoPanelWorld::SetUp();
    engine::Templates::Register("Test/PlayerLevelPanel", BuildPanel);
    panelTemplates = {"Test/PlayerLevelPanel"};
    StartHome();
    // The table the panel takes at its first opening.
    controller->playerLevelsInfo = {LevelRow(3, "0", "0"),  LevelRow(4, "1.5K", "7"),    LevelRow(9, "500", "0"),
                                    LevelRow(10, "0", "0"), LevelRow(12, "4.12K", "15"), LevelRow(13, "lots", "x"),
                                    LevelRow(14, "0", "20")};
  }

  // The panel as its template lays it out: the card with its rows (each award's amount is its
  // child), the video button's holder and the collect button; the space row on the panel itself.
  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("PlayerLevelPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<PlayerLevelPanel>();
    engine::Entity* bg = Node("BG", root, {900, 1400});
    panel->BG = &bg->transformAs<UiTransform>();
    panel->text_Level = Label("text_Level", bg);
    for (const char* name : {"Rays", "Sparkle"}) {
      engine::Entity* effect = Node(name, bg, {100, 100});
      effect->SetActive(false);
      panel->particle.emplace_back(effect);
    }
    // Shown looks at the parent of an award, so each award needs a row node of its own. A
    // coinsAward placed straight under the card would make the check read the card instead.
    panel->coinsAward = Node("coinsAward", Node("CoinRow", bg, {600, 100}), {90, 90});
    Label("CoinsText", panel->coinsAward.Get());
    panel->diamondAward = Node("diamondAward", Node("DiamondRow", bg, {600, 100}), {90, 90});
    Label("DiamondText", panel->diamondAward.Get());
    // The holder carries both the video button and its grey twin. Hiding the holder removes the
    // video offer as a whole, while the two nodes inside swap during a wait.
    engine::Entity* holder = Node("AdBtn", bg, {500, 130});
    panel->AdBtn = holder;
    panel->btn_Ad = Node("btn_Ad", holder, {500, 130})->Add<engine::ui::Button>();
    panel->btn_AdGray = Node("btn_AdGray", holder, {500, 130});
    panel->btn_AdGray->SetActive(false);
    panel->btn_Get = Node("btn_Get", bg, {500, 130})->Add<engine::ui::Button>();
    engine::Entity* space = Node("Bg (1)", root, {600, 100});
    panel->spaceAward = Node("spaceAward", space, {90, 90});
    // SpaceText is a sibling of the award here, while the coin and diamond texts are children of
    // theirs, so the panel has to find it by way of the row.
    Label("SpaceText", space);
    return root;
  }

  // The level-up as the economy controller makes it: the level raised, the panel pushed.
  PlayerLevelPanel* LevelUp(int level) {
    // The level goes into the save before the push, because the push takes no level and the panel
    // has to read it from there.
    save().PlayerLevel = level;
    auto* panel = dynamic_cast<PlayerLevelPanel*>(panels->PushPanel(ComPanelType::PlayerLevelPanel));
    rt.StepFrames(1);
    return panel;
  }
  static bool Shown(const engine::Ref<engine::Entity>& award) {
    return award && award->transform().parent()->entity().activeSelf();
  }
  static float Height(const PlayerLevelPanel& p) { return p.BG->sizeDelta().y; }
  // An empty list counts as not showing, so a panel that lost its effects cannot pass.
  static bool Showing(const std::vector<engine::Ref<engine::Entity>>& effects) {
    for (const auto& e : effects)
      if (!e->activeSelf()) return false;
    return !effects.empty();
  }
};

TEST_F(PlayerLevelPanelTest, EachLevelShowsItsRowsAndBelowTenAddsASpace) {
  // Level 13 declares two messages: the unreadable coin text does not stop the diamond text from
  // being checked.
  const ExpectFaults declared{"PlayerLevelPanel: level 13 has no coin reward \"lots\"",
                              "PlayerLevelPanel: level 13 has no diamond reward \"x\"",
                              "PlayerLevelPanel: no player-level row for level 2"};
  struct Case {
    int level;
    std::string coins, diamonds;
    bool coinRow, diamondRow, spaceRow, video;
    // Without a space row the card is 1100 high. With one it is 1250, or 1400 when the video is
    // offered too. The video is offered when at least one amount is above 0, so level 3 gets 1250
    // and level 9 gets 1400.
    float height;
    int spaces;
    std::pair<int, double> paid;
  };
  const std::vector<Case> cases = {
      {9, "+500", "+0", true, false, true, true, 1400, 1, {0, 500}},
      {10, "+0", "+0", false, false, false, false, 1100, 0, {0, 0}},
      {3, "+0", "+0", false, false, true, false, 1250, 1, {0, 0}},
      {4, "+1.50K", "+7", true, true, true, true, 1400, 1, {7, 1500}},
      {12, "+4.12K", "+15", true, true, false, true, 1100, 0, {15, 4120}},
      {14, "+0", "+20", false, true, false, true, 1100, 0, {20, 0}},
      // No row, and a row whose numbers do not read: nothing to pay, the space still comes.
      {2, "+0", "+0", false, false, true, false, 1250, 1, {0, 0}},
      {13, "+0", "+0", false, false, false, false, 1100, 0, {0, 0}},
  };
  // The rounds share one world. Each has to collect before the next push, since an uncollected
  // reward would be added to the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    probe->paid.clear();
    probe->spaces = 0;
    log.Clear();
    PlayerLevelPanel* panel = LevelUp(c.level);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(IsOpen(panel));
    EXPECT_EQ(panel->text_Level->text(), std::to_string(c.level));
    ASSERT_TRUE(panel->text_Gold && panel->text_Diamond && panel->text_Space) << "found under their rows";
    EXPECT_EQ(panel->text_Gold->text(), c.coins);
    EXPECT_EQ(panel->text_Diamond->text(), c.diamonds);
    // The text reads +1 even at levels whose space row is hidden, such as 10.
    EXPECT_EQ(panel->text_Space->text(), "+1");
    EXPECT_EQ(Shown(panel->coinsAward), c.coinRow);
    EXPECT_EQ(Shown(panel->diamondAward), c.diamondRow);
    EXPECT_EQ(Shown(panel->spaceAward), c.spaceRow);
    EXPECT_EQ(panel->AdBtn->activeSelf(), c.video);
    EXPECT_FLOAT_EQ(Height(*panel), c.height);
    EXPECT_FLOAT_EQ(panel->BG->sizeDelta().x, 900) << "the width stays";
    EXPECT_EQ(probe->spaces, c.spaces) << "the space is given on opening";
    EXPECT_TRUE(panel->btn_Get->entity().activeSelf());
    EXPECT_TRUE(Showing(panel->particle));
    if (c.level == 2 || c.level == 13) {
      EXPECT_GE(log.CountErrors(), 1u) << "what cannot be read is logged";
    }
    EXPECT_TRUE(probe->paid.empty()) << "nothing is paid before the tap";
    Press(panel->btn_Get.Get());
    EXPECT_FALSE(IsOpen(panel));
    // A level with nothing to give still records one payment of {0, 0}.
    EXPECT_EQ(probe->paid, Paid{c.paid});
    EXPECT_FALSE(panel->particle[0]->activeSelf());
    rt.StepSeconds(0.3);
  }
}

TEST_F(PlayerLevelPanelTest, CollectingPaysOnceAndAClosedPanelTakesNoTaps) {
  PlayerLevelPanel* panel = LevelUp(4);
  ASSERT_TRUE(panel);
  Press(panel->btn_Get.Get());
  // Taps during the scale-out, and the video button as well.
  Press(panel->btn_Get.Get());
  Press(panel->btn_Ad.Get());
  rt.StepSeconds(0.1);
  Press(panel->btn_Get.Get());
  rt.StepSeconds(1);
  EXPECT_EQ(probe->paid, (Paid{{7, 1500}}));
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0) << "scaled away";
}

TEST_F(PlayerLevelPanelTest, TheVideoDoublesBothAmountsAndPaysOnce) {
  Videos(true);
  PlayerLevelPanel* panel = LevelUp(12);
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  EXPECT_TRUE(IsOpen(panel)) << "open while the video plays";
  EXPECT_TRUE(probe->paid.empty());
  rt.StepFrames(20);
  // Twice the row of level 12: 2 * 15 = 30 diamonds and 2 * 4120 = 8240 coins, with 4.12K read as
  // 4120.
  EXPECT_EQ(probe->paid, (Paid{{30, 8240}}));
  EXPECT_FALSE(IsOpen(panel));
  // The unused bus event for the same reward pays nothing more, nor does a late tap.
  ComEventCenter::Broadcast(ComEventTypeEnum::PlayerLevelUpAdDouble);
  Press(panel->btn_Get.Get());
  EXPECT_EQ(probe->paid.size(), 1u);
}

TEST_F(PlayerLevelPanelTest, TheBusEventDoublesTheWaitingReward) {
  PlayerLevelPanel* panel = LevelUp(4);
  ASSERT_TRUE(panel);
  // No video runs in this test; the event alone settles the waiting reward at twice 7 diamonds and
  // twice 1500 coins.
  ComEventCenter::Broadcast(ComEventTypeEnum::PlayerLevelUpAdDouble);
  EXPECT_EQ(probe->paid, (Paid{{14, 3000}}));
  EXPECT_FALSE(IsOpen(panel));
}

TEST_F(PlayerLevelPanelTest, CollectingWhileTheVideoPlaysDropsItsReward) {
  Videos(true);
  PlayerLevelPanel* panel = LevelUp(4);
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  ASSERT_TRUE(ads->HasPendingReward());
  // Pays the plain reward at once. The video then ends within the 30 frames and must find nothing
  // left to double.
  panel->ClickGet();
  rt.StepFrames(30);
  EXPECT_EQ(probe->paid, (Paid{{7, 1500}})) << "the plain reward settled the offer";
}

TEST_F(PlayerLevelPanelTest, ALevelUpWhileThePanelWaitsAddsToWhatItPays) {
  PlayerLevelPanel* panel = LevelUp(4);
  ASSERT_TRUE(panel);
  // The push returns the panel already open, not a second one, so the amounts of levels 4 and 12
  // add up: 1500 + 4120 = 5620 coins and 7 + 15 = 22 diamonds.
  EXPECT_EQ(LevelUp(12), panel);
  EXPECT_EQ(panels->panelBases.size(), 1u) << "one panel on the stack";
  EXPECT_EQ(panel->text_Level->text(), "12");
  EXPECT_EQ(panel->text_Gold->text(), "+5.62K");
  EXPECT_EQ(panel->text_Diamond->text(), "+22");
  EXPECT_EQ(probe->spaces, 1) << "only the level below ten adds a space";
  Press(panel->btn_Get.Get());
  EXPECT_EQ(probe->paid, (Paid{{22, 5620}}));
  // Collected: the next level-up starts from its own reward.
  EXPECT_EQ(LevelUp(14), panel);
  Press(panel->btn_Get.Get());
  // Only level 14's own 20 diamonds. A total kept after collecting would give 42 diamonds and 5620
  // coins.
  EXPECT_EQ(probe->paid.back(), (std::pair<int, double>{20, 0}));
}

TEST_F(PlayerLevelPanelTest, WithNoVideoTheButtonWaitsAndClosingEndsTheWait) {
  PlayerLevelPanel* panel = LevelUp(4);
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  EXPECT_TRUE(panel->btn_AdGray->activeSelf());
  EXPECT_FALSE(panel->btn_Ad->entity().activeSelf());
  EXPECT_TRUE(panel->VideoWaiting());
  EXPECT_EQ(Toasts(), std::vector<std::string>{panels->GetStrLanguage("NoAd")});
  rt.StepSeconds(2.5);
  // Collecting pays the plain reward and has to stop the wait as well, or its repeated check would
  // start a video for a closed panel.
  Press(panel->btn_Get.Get());
  EXPECT_FALSE(panel->VideoWaiting());
  // A video that loads after the close is never shown.
  Videos(true);
  // Long enough for several checks of a wait that was still running; the next test shows one
  // finding a video within 1.5 seconds.
  rt.StepSeconds(12);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_EQ(probe->paid, (Paid{{7, 1500}}));
  // The next opening finds the button usable.
  LevelUp(12);
  EXPECT_TRUE(panel->btn_Ad->entity().activeSelf());
  EXPECT_FALSE(panel->btn_AdGray->activeSelf());
}

TEST_F(PlayerLevelPanelTest, AVideoThatLoadsDuringTheWaitPlaysAtOnce) {
  PlayerLevelPanel* panel = LevelUp(4);
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  rt.StepSeconds(2.5);
  EXPECT_TRUE(panel->VideoWaiting());
  // The video becomes available with the wait already running. No second tap follows: the wait's
  // own check has to start it, after which the doubled reward is paid.
  sdk.SetVideoFill(true);
  rt.StepSeconds(1.5);
  EXPECT_FALSE(panel->VideoWaiting());
  EXPECT_TRUE(panel->btn_Ad->entity().activeSelf()) << "restored when the wait ends";
  rt.StepFrames(30);
  EXPECT_EQ(probe->paid, (Paid{{14, 3000}}));
}

}  // namespace
