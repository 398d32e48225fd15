// The home screen's limited-time gift, dormant as shipped: the start hides it and nothing brings
// it. Brought by hand, it scales in with the icon its state asks for, counts its 30 s stay down,
// leaves, and pays an hour of income or four guns on the bus's reward. The home screen's other
// members nothing calls: the arena button's delayed refresh and the buy button's sorting order.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

// Brings the limited gift by hand and follows it on the stepped clock. The fixture registers its
// own "demo" scene, the usual one plus the gift's holder, button, icons and countdown text, and
// starts it for each test. Tests set the save's remaining offers and isMoney, call OutLimitBox,
// which picks the icon from them, and read the holder. The reward is asked for on the bus with
// WatchADToGetLimitGift, and coins come back through addRewardParPanel to Record.
std::vector<std::pair<int, double>> rewards;
// A plain function has no test object to write to, so the results go to a global that each case
// clears first.
void Record(int diamonds, double coins) { rewards.emplace_back(diamonds, coins); }

class HomeLimitGiftTest : public HomeWorld {
 protected:
  engine::Entity* holder = nullptr;

  void SetUp() override {
    HomeWorld::SetUp();
    // Registered after the base set-up and before StartDemo, so the scene that loads already has
    // the gift's parts when the start hides the holder.
    engine::Scenes::Register("demo", [this] {
      BuildDemo();
      holder = Ui(ui->transform(), "giftLimitBtnTrans", {120, 120});
      engine::Entity* button = Ui(holder->transform(), "btn_GiftLimitTime", {120, 120});
      ui->giftLimitBtnTrans = &holder->transform();
      ui->btn_GiftLimitTime = button;
      ui->giftIcon = Ui(button->transform(), "giftIcon", {60, 60});
      ui->moneyIcon = Ui(button->transform(), "moneyIcon", {60, 60});
      ui->limitTimeText = TextUi(button->transform(), "limitTimeText");
    });
    FreshSave();
    StartDemo();
  }

  float Scale() const { return holder->transform().localScale().x; }
  std::string Countdown() const { return ui->limitTimeText->text(); }
};

TEST_F(HomeLimitGiftTest, NothingBringsTheGiftButItComesAndGoesWhenBrought) {
  EXPECT_FALSE(holder->activeSelf()) << "hidden at the start";
  rt.StepSeconds(100);
  EXPECT_FALSE(holder->activeSelf()) << "the routines that would bring it end at once";

  save().CurDayLastLimitCoinTimes = 3;
  ui->isMoney = true;
  ui->OutLimitBox();
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(ui->moneyIcon->activeSelf());
  EXPECT_FALSE(ui->giftIcon->activeSelf());
  // Long enough for the scale-in to finish at full size.
  rt.StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  rt.StepSeconds(10);
  // About 10.4 s of the 30 have passed, so between 10 and 20 s remain; comparing only the first
  // four characters leaves room for frame rounding.
  EXPECT_EQ(Countdown().substr(0, 4), "00:1") << Countdown();
  rt.StepSeconds(20);
  EXPECT_FALSE(holder->activeSelf()) << "gone after its 30 s";
  EXPECT_TRUE(ui->isCoolingMoney) << "the money offer cools after it leaves";
  rt.StepSeconds(21);
  EXPECT_FALSE(ui->isCoolingMoney);
  rt.StepSeconds(60);
  EXPECT_FALSE(holder->activeSelf()) << "its return runs the routine that ends at once";
}

TEST_F(HomeLimitGiftTest, TheIconFollowsTheDaysOffersAndTheRewardPaysWhatItShows) {
  struct Case {
    int offersLeft;
    bool money;
    bool gift;  // the gift icon shows
  };
  // Money shows only with offers left and isMoney set; if either is lacking, the gift takes its
  // place.
  for (const Case& c : {Case{0, true, true}, Case{3, true, false}, Case{3, false, true}}) {
    SCOPED_TRACE(std::to_string(c.offersLeft) + (c.money ? " money" : " no money"));
    save().CurDayLastLimitCoinTimes = c.offersLeft;
    ui->isMoney = c.money;
    ui->OutLimitBox();
    EXPECT_EQ(ui->isOpenGiftBox, c.gift);
    EXPECT_EQ(ui->giftIcon->activeSelf(), c.gift);
    EXPECT_EQ(ui->moneyIcon->activeSelf(), !c.gift);

    rewards.clear();
    ComEventCenter::AddListener<int, double>(ComEventTypeEnum::addRewardParPanel, ::CallBack<int, double>(&Record));
    controller->TotalMoney = 2;
    // The count carries over from case to case, so the four guns are measured from here.
    const int guns = save().NeedSendGunNum;
    ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToGetLimitGift);
    // Removed in each round; otherwise the next one would add a second listener.
    ComEventCenter::RemoveListener<int, double>(ComEventTypeEnum::addRewardParPanel, ::CallBack<int, double>(&Record));
    if (c.gift) {
      EXPECT_EQ(save().NeedSendGunNum, guns + 4);
      EXPECT_TRUE(rewards.empty());
    } else {
      ASSERT_EQ(rewards.size(), 1u);
      EXPECT_EQ(rewards[0].first, 0);
      // An hour at TotalMoney 2 per second: 2 * 3600 = 7200 coins, and no diamonds.
      EXPECT_DOUBLE_EQ(rewards[0].second, 2 * 3600.0);
      // Only the money offer uses up one of the day's offers, here 3 to 2.
      EXPECT_EQ(save().CurDayLastLimitCoinTimes, c.offersLeft - 1);
    }
    rt.StepSeconds(0.5f);
    EXPECT_FALSE(holder->activeSelf()) << "the button leaves once paid";
  }
}

TEST_F(HomeLimitGiftTest, TheCountdownTextAndTheMembersNothingCalls) {
  // The last pair is hundredths of a second, so 5.5 s reads 05:50, and a negative time is held at
  // zero.
  EXPECT_EQ(ComposeUIManager::LimitTimeText(29.98f), "00:29:98");
  EXPECT_EQ(ComposeUIManager::LimitTimeText(5.5f), "00:05:50");
  EXPECT_EQ(ComposeUIManager::LimitTimeText(-1), "00:00:00");

  // SetButtonBuy writes the sorting order of the button's canvas, so the button is given one here.
  auto* canvas = ui->btn_Buy->Add<engine::ui::Canvas>();
  ui->SetButtonBuy(7);
  EXPECT_EQ(canvas->sortOrder(), 7);

  save().isOpenRally = false;
  // A marker text: still there after 0.5 s and replaced by 1.1 s, which places the redraw between
  // the two.
  ui->text_ArenaBest->SetText("stale");
  ui->StartRoutine([this] { return ui->ArenaCountDown(); });
  rt.StepSeconds(0.5f);
  EXPECT_EQ(ui->text_ArenaBest->text(), "stale");
  rt.StepSeconds(0.6f);
  EXPECT_NE(ui->text_ArenaBest->text(), "stale") << "the arena button redrawn a second later";
}

}  // namespace
}  // namespace home_test
