// The air-drop panel: the gift drawn and shown at each opening, the income boost alone and on a
// running one, the four guns, one gift per opening, closing with and without the gift starting
// the next countdown, no video loaded and closing during the wait, and the diamond price.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "panels/AirDropPanel.h"
#include "tests/panels/VideoPanelWorld.h"

namespace {

// The tests run on a home scene whose panel list holds only the hand-built air-drop panel. `ran`
// on the panel is the gift of the current opening, and the save's NeedSendGunNum, income and
// LastIncomeTime show what was really given.
class AirDropPanelTest : public panels_test::VideoPanelWorld {
 protected:
  // Counts three bus events, so a test can tell that one was sent and how often; tests that care
  // about the numbers reset them first.
  struct Drops : engine::Component {
    int flights = 0, income = 0, revenue = 0;
    void Flight() { ++flights; }
    void Income() { ++income; }
    void Revenue() { ++revenue; }
  };
  Drops* drops = nullptr;

  void SetUp() override {
    VideoPanelWorld::SetUp();
    // The template is registered and listed before StartHome, because the home's building turns
    // the listed paths into the controller's panel list.
    engine::Templates::Register("Test/AirDropPanel", BuildPanel);
    panelTemplates = {"Test/AirDropPanel"};
    StartHome();
    save().PlayerLevel = 6;
    // Subscribed only after the home is up, so events sent while it was being built are not
    // counted.
    drops = engine::Entity::Create("Drops")->Add<Drops>();
    ComEventCenter::AddListener(ComEventTypeEnum::OpenAirDrop, CallBack<>(drops, &Drops::Flight));
    ComEventCenter::AddListener(ComEventTypeEnum::FreshIncome, CallBack<>(drops, &Drops::Income));
    ComEventCenter::AddListener(ComEventTypeEnum::FreshRevenue, CallBack<>(drops, &Drops::Revenue));
  }

  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("AirDropPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<AirDropPanel>();
    engine::Entity* card = Node("Card", root, {900, 1000});
    panel->btn_Close = Node("btn_Close", card, {110, 110})->Add<engine::ui::Button>();
    panel->btn_Get = Node("btn_Get", card, {380, 140})->Add<engine::ui::Button>();
    panel->btn_Ad = Node("btn_Ad", card, {460, 140})->Add<engine::ui::Button>();
    panel->btn_gray = Node("btn_gray", card, {460, 140});
    // The gray twin starts hidden, since VideoButtonUsable wants btn_Ad shown and this one not.
    panel->btn_gray->SetActive(false);
    panel->text_Content = Label("text_Content", card);
    return root;
  }

  // The air-drop button's tap; `gift` (0 guns, 1 income) replaces the draw when given.
  AirDropPanel* Tapped(int gift = -1) {
    auto* panel = dynamic_cast<AirDropPanel*>(panels->PushPanel(ComPanelType::AirDropPanel));
    rt.StepFrames(1);
    // Only `ran` is replaced, after the opening has made its own draw, so a check of the caption
    // has to use the drawn gift. The default -1 leaves the draw alone, and a null panel is passed
    // on for the caller to assert.
    if (panel && gift >= 0) panel->ran = gift;
    return panel;
  }
  // The video watched to its reward.
  void Watch(AirDropPanel& panel) {
    Press(panel.btn_Ad.Get());
    rt.StepFrames(20);
  }
  static bool VideoButtonUsable(const AirDropPanel& p) {
    return p.btn_Ad->entity().activeSelf() && !p.btn_gray->activeSelf();
  }
};

TEST_F(AirDropPanelTest, EachOpeningDrawsAGiftAndShowsIt) {
  // A fixed seed gives the same 40 draws on every run, so finding both gifts does not hang on
  // luck.
  engine::Random::SetSeed(7);
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    AirDropPanel* panel = Tapped();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->ran == 0 || panel->ran == 1) << panel->ran;
    drawn.insert(panel->ran);
    EXPECT_EQ(panel->text_Content->text(), panels->GetStrLanguage(panel->ran == 1 ? "5 Times The Income" : "4 Guns"));
    EXPECT_FALSE(panel->btn_Get->entity().activeSelf()) << "the diamond offer is never shown";
    EXPECT_TRUE(VideoButtonUsable(*panel));
    // Closing in each round makes the next tap a new opening with its own draw.
    Press(panel->btn_Close.Get());
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1}));
}

TEST_F(AirDropPanelTest, TheIncomeGiftAddsAMinuteAndTheBonusOnlyOnce) {
  struct Case {
    const char* what;
    float secondsLeft;
    bool running;
  };
  // With no boost the clock goes 0 + 60 - 1 = 59 and income rises from 1 to 5. With 30 s left it
  // goes 30 + 60 - 1 = 89 while income stays 5, so time adds up but the bonus does not.
  const Case cases[] = {{"no boost running", 0, false}, {"a boost already running", 30, true}};
  Videos(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save().LastIncomeTime = c.secondsLeft;
    save().isInWheelIncome = c.running;
    save().income = c.running ? 5 : 1;
    // Reset for each case, otherwise the events of the first would satisfy the checks of the
    // second.
    drops->income = drops->revenue = 0;
    AirDropPanel* panel = Tapped(1);
    ASSERT_TRUE(panel);
    Watch(*panel);
    EXPECT_FLOAT_EQ(save().income, 5);
    EXPECT_TRUE(save().isInWheelIncome);
    // The controller's countdown takes its first second at once.
    EXPECT_NEAR(save().LastIncomeTime, c.secondsLeft + 60 - 1, 0.5);
    EXPECT_GE(drops->income, 1);
    EXPECT_GE(drops->revenue, 1);
    EXPECT_EQ(save().NeedSendGunNum, 0);
    EXPECT_FALSE(IsOpen(panel));
  }
  // The boost runs its course and takes its bonus back.
  rt.StepSeconds(91);
  // About 89 s were left after the second case, so 91 s runs past the end and income drops from 5
  // back to 1.
  EXPECT_FLOAT_EQ(save().income, 1);
  EXPECT_FALSE(save().isInWheelIncome);
}

TEST_F(AirDropPanelTest, TheGunGiftQueuesFourGunsForTheBoard) {
  Videos(true);
  // One gun is already owed, which shows that the gift adds to the queue (1 + 4 = 5) and does not
  // overwrite it.
  save().NeedSendGunNum = 1;
  AirDropPanel* panel = Tapped(0);
  ASSERT_TRUE(panel);
  Watch(*panel);
  EXPECT_EQ(save().NeedSendGunNum, 5);
  EXPECT_TRUE(controller->gun4) << "the delivery waits for room on the board";
  EXPECT_FLOAT_EQ(save().LastIncomeTime, 0);
  EXPECT_FALSE(IsOpen(panel));
}

TEST_F(AirDropPanelTest, EachOpeningGivesOneGift) {
  Videos(true);
  // Before any opening the bus event gives nothing.
  ComEventCenter::Broadcast(ComEventTypeEnum::AirDropAdGet);
  EXPECT_EQ(save().NeedSendGunNum, 0);
  AirDropPanel* panel = Tapped(0);
  ASSERT_TRUE(panel);
  Watch(*panel);
  // This opening has already given its guns, so neither a repeated event nor another press may
  // raise the total above 4. Only the new opening below brings it to 8.
  ComEventCenter::Broadcast(ComEventTypeEnum::AirDropAdGet);
  Press(panel->btn_Ad.Get());
  rt.StepFrames(20);
  EXPECT_EQ(save().NeedSendGunNum, 4);
  EXPECT_FALSE(ads->HasPendingReward());
  // The bus event gives an open panel's gift as its video would.
  Tapped(0);
  ComEventCenter::Broadcast(ComEventTypeEnum::AirDropAdGet);
  EXPECT_EQ(save().NeedSendGunNum, 8);
}

TEST_F(AirDropPanelTest, ClosingWithOrWithoutTheGiftStartsTheNextCountdown) {
  Videos(true);
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "after the gift" : "without the gift");
    // The countdown of the home's start runs meanwhile.
    rt.StepSeconds(30);
    // Cleared after the 30 s wait, so only flights that follow the closing count.
    drops->flights = 0;
    // The save carries over from one pass to the next, so the guns are checked as a difference
    // from this amount.
    const int owed = save().NeedSendGunNum;
    AirDropPanel* panel = Tapped(0);
    ASSERT_TRUE(panel);
    if (watched)
      Watch(*panel);
    else
      Press(panel->btn_Close.Get());
    EXPECT_FALSE(IsOpen(panel));
    EXPECT_EQ(save().NeedSendGunNum, owed + (watched ? 4 : 0));
    EXPECT_GE(controller->FreshAirDropTime, 59) << "a fresh 60-s countdown";
    // The two steps bracket the 60 s: no flight by 58 s, exactly one by 62 s.
    rt.StepSeconds(58);
    EXPECT_EQ(drops->flights, 0);
    rt.StepSeconds(4);
    EXPECT_EQ(drops->flights, 1);
  }
}

TEST_F(AirDropPanelTest, WithNoVideoTheButtonWaitsAndClosingStopsTheWait) {
  AirDropPanel* panel = Tapped(0);
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  EXPECT_EQ(Toasts(), std::vector<std::string>{panels->GetStrLanguage("NoAd")});
  EXPECT_FALSE(panel->btn_Ad->entity().activeSelf());
  EXPECT_TRUE(panel->btn_gray->activeSelf());
  EXPECT_TRUE(panel->VideoWaiting());
  Press(panel->btn_Close.Get());
  EXPECT_FALSE(panel->VideoWaiting());
  // A video turns up only after the closing; 12 s later it must not have been played or paid for
  // the closed panel.
  Videos(true);
  rt.StepSeconds(12);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_EQ(save().NeedSendGunNum, 0);
  // A new opening shows the video button again, though the last one was closed with the gray one
  // in its place.
  EXPECT_TRUE(VideoButtonUsable(*Tapped()));
}

TEST_F(AirDropPanelTest, AVideoLoadedDuringTheWaitPlaysByItself) {
  AirDropPanel* panel = Tapped(1);
  ASSERT_TRUE(panel);
  Press(panel->btn_Ad.Get());
  // The video becomes available in the middle of the wait, and nobody presses again: the waiting
  // panel has 1.2 s to notice it.
  rt.StepSeconds(3.5);
  Videos(true);
  rt.StepSeconds(1.2);
  EXPECT_FALSE(panel->VideoWaiting());
  rt.StepFrames(20);
  EXPECT_TRUE(save().isInWheelIncome);
  EXPECT_FALSE(IsOpen(panel));
}

TEST_F(AirDropPanelTest, TheDiamondOfferWantsThreeDiamonds) {
  save().DiamondNum = 2;
  AirDropPanel* panel = Tapped(0);
  ASSERT_TRUE(panel);
  // Called directly because an opening hides btn_Get. With 2 diamonds the purchase is refused, the
  // no-diamond offer appears and the panel stays open.
  panel->ClickGet();
  EXPECT_TRUE(offer->entity().activeSelf());
  EXPECT_EQ(offer->_tipType, TipsType::NoDiamond);
  EXPECT_TRUE(IsOpen(panel));
  EXPECT_EQ(save().NeedSendGunNum, 0);
  save().DiamondNum = 5;
  // 5 - 3 = 2 diamonds are left, and the four guns are queued as after a video.
  panel->ClickGet();
  EXPECT_EQ(save().DiamondNum, 2);
  EXPECT_EQ(save().NeedSendGunNum, 4);
  EXPECT_FALSE(IsOpen(panel));
  panel->ClickGet();
  EXPECT_EQ(save().DiamondNum, 2) << "a given opening sells nothing more";
}

}  // namespace
