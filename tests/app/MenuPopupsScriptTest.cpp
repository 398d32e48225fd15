// The rating prompt, the card offer and the daily video gifts played through the runner: each
// opens where the home screen brings it (the start pop-ups, the daily-gift button) and its main
// button does its work: the rating pays 10 diamonds and leads to the store page, the offer sells
// its card, a gift's video pays the claimable row.
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

// Both balances are the baseline of the exact sums checked later, such as 30 + 10 diamonds after
// the rating, so a change here carries through by itself.
constexpr double kCoins = 1e6;
constexpr int kDiamonds = 30;
const std::vector<int> kEmptyBoard(12, -1);

// Each test works in rounds: a run dumps the screen, the next one taps at places read from that
// dump. Every round rewrites the save through Player first, because the run before it has changed
// the record.
class MenuPopupsScriptTest : public HomeScriptTest {
 protected:
  // A player past the guide, just back, with an empty board (no income, nothing to merge).
  void Player(double coins, int shootingLevel, int adGiftIndex = 1) {
    WithData(
        [=](SaveDataCom& s) {
          // Comes first, so that the values below have the last word over whatever it sets.
          app_test::PastTheGuide(s, true);
          s.NowStep = 6;
          s.CoinsNum = coins;
          s.DiamondNum = kDiamonds;
          s.shootingLevel = shootingLevel;
          s.AdGiftIndex = adGiftIndex;
          s.SpaceUseList = kEmptyBoard;
          // Last seen just now, so no offline income comes on top of the coins under test.
          s.LastQuitGameTime = engine::DateTime::Now();
        },
        true);
  }
  static SaveDataCom Saved(HomeScriptTest& t) {
    SaveDataCom out;
    t.WithData([&](SaveDataCom& s) { out = s; }, false);
    return out;
  }
  // Shown: in the dump and not scaled away.
  static bool Shown(const json& dump, const std::string& suffix) {
    // The null test must come first: value() throws on a null json. An entity dumped without a
    // scale counts as hidden.
    const json e = Find(dump, suffix);
    return !e.is_null() && e.value("scale", 0.0) > 0.5;
  }
};

TEST_F(MenuPopupsScriptTest, TheCardOfferOpensAtTheStartAndSellsItsCard) {
  // Coins enough for either card bring the offer, while level 1 keeps the rating prompt away.
  Player(kCoins, 1);
  ASSERT_EQ(Run("wait 5\ndump DIR/offer.json\nquit\n"), 0);
  const json offer = Dump("offer.json");
  ASSERT_TRUE(Shown(offer, "StorePopPanel/Card/getBtn")) << "the offer opens with the home screen";
  EXPECT_FALSE(Shown(offer, "GoodCommentPanel/Card")) << "no rating prompt below its level";
  const std::string price = Text(offer, "StorePopPanel/Card/getBtn/getBtnCoustCount");
  // Either card may be offered; the price read here decides below which card and which sum to
  // expect.
  ASSERT_TRUE(price == "50K" || price == "80K") << price;

  // The same start again, since the checks after the purchase use the price seen in the first run
  // and so need the same card to be offered.
  Player(kCoins, 1);
  ASSERT_EQ(Run("wait 5\n" + Tap(offer, "StorePopPanel/Card/getBtn") + "wait 1\ndump DIR/bought.json\nquit\n"), 0);
  const json bought = Dump("bought.json");
  EXPECT_FALSE(Shown(bought, "StorePopPanel/Card")) << "the offer closes";
  EXPECT_TRUE(Shown(bought, "smallPopStore")) << "the small store button pops in";
  const SaveDataCom s = Saved(*this);
  EXPECT_EQ(s.Card1Level + s.Card2Level, 1);
  EXPECT_EQ(price == "50K" ? s.Card1Level : s.Card2Level, 1) << "the card that was offered";
  // From 1,000,000 coins this leaves 950,000 after the 50K card or 920,000 after the 80K one.
  EXPECT_DOUBLE_EQ(s.CoinsNum, kCoins - (price == "50K" ? 50e3 : 80e3));
}

TEST_F(MenuPopupsScriptTest, TheRatingPromptPaysTenDiamondsAndLeadsToTheStorePage) {
  // The reverse of the offer's setup: level 6 brings the prompt, and no coins keep the offer from
  // opening over it.
  Player(0, 6);
  ASSERT_EQ(Run("wait 6\ndump DIR/stars.json\nquit\n"), 0);
  const json stars = Dump("stars.json");
  ASSERT_TRUE(Shown(stars, "GoodCommentPanel/Card/fiveStarPanel/sureSelectStarBtn"))
      << "pushed a second after the start";
  EXPECT_FALSE(Shown(stars, "StorePopPanel/Card")) << "no offer without the coins";
  const std::string rate =
      Tap(stars, "fiveStarPanel/Star1") + Tap(stars, "fiveStarPanel/sureSelectStarBtn") + "wait 1\n";

  Player(0, 6);
  ASSERT_EQ(Run("wait 6\n" + rate + "dump DIR/reward.json\nquit\n"), 0);
  const json reward = Dump("reward.json");
  ASSERT_TRUE(Shown(reward, "GoodCommentPanel/Card/giveMoneyPanel/getMoneySureBtn")) << "two stars lead on";
  EXPECT_TRUE(Find(reward, "fiveStarPanel").is_null());
  const std::string get = Tap(reward, "giveMoneyPanel/getMoneySureBtn") + "wait 2.5\n";

  // Replays the whole path one panel further; with the diamonds back at 30, the rewards of earlier
  // runs don't add up.
  Player(0, 6);
  ASSERT_EQ(Run("wait 6\n" + rate + get + "dump DIR/store.json\nquit\n"), 0);
  const json store = Dump("store.json");
  ASSERT_TRUE(Shown(store, "GoodCommentPanel/Card/ficeStarGotoStorePanel/goToStoreSureBtn"));
  EXPECT_EQ(Saved(*this).DiamondNum, kDiamonds + 10) << "the reward panel credited the ten diamonds";

  Player(0, 6);
  // Has to exist before the run starts, as the request for the store page is checked through the
  // log alone.
  engine::LogCapture log;
  log.SetQuiet(true);
  ASSERT_EQ(Run("wait 6\n" + rate + get + Tap(store, "ficeStarGotoStorePanel/goToStoreSureBtn") +
                "wait 1\ndump DIR/closed.json\nquit\n"),
            0);
  EXPECT_TRUE(log.Contains("market://details?id=com.zarnok.game")) << "the bridge is asked for the store page";
  EXPECT_FALSE(Shown(Dump("closed.json"), "GoodCommentPanel/Card"));
  const SaveDataCom s = Saved(*this);
  // Still 40: going on to the store page pays nothing more.
  EXPECT_EQ(s.DiamondNum, kDiamonds + 10);
  EXPECT_TRUE(s.HaveShowGoodComment) << "shown once per save";
}

TEST_F(MenuPopupsScriptTest, TheDailyGiftButtonOpensTheListAndAVideoPaysTheClaimableRow) {
  // Row 3 of the shipped table pays 20 diamonds; rows 1 and 2 are claimed.
  Player(0, 1, 3);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  // The badge counts the gifts left: 4 while row 3 is claimable, 3 once it is claimed.
  EXPECT_EQ(Text(home, "btn_DailyAdGift/Count/text_DailyGiftNum"), "4");

  Player(0, 1, 3);
  const std::string open = "wait 5\n" + Tap(home, "/btn_DailyAdGift") + "wait 1\n";
  ASSERT_EQ(Run(open + "dump DIR/gifts.json\nquit\n"), 0);
  const json gifts = Dump("gifts.json");
  // Grid children count from 0 and AdGiftIndex from 1, so index 3 is _Grid/2, with a claimed row
  // at _Grid/0 and a locked one at _Grid/3.
  ASSERT_TRUE(Shown(gifts, "ADGiftPanel/Card/_Grid/2/ADBtn"));
  EXPECT_TRUE(Find(gifts, "_Grid/2/ADGray").is_null()) << "the claimable row is uncovered";
  EXPECT_EQ(Text(gifts, "_Grid/0/ADGray/Text"), "RECEIVED");
  EXPECT_EQ(Text(gifts, "_Grid/3/ADGray/Text"), "Locked");
  EXPECT_EQ(Text(gifts, "_Grid/2/RewardCount"), "x20");

  Player(0, 1, 3);
  // The wait has to outlast the video, since the reward and the new index are checked after it.
  ASSERT_EQ(Run(open + Tap(gifts, "_Grid/2/ADBtn") + "wait 6\ndump DIR/paid.json\nquit\n"), 0);
  const json paid = Dump("paid.json");
  EXPECT_FALSE(Find(paid, "_Grid/2/ADGray").is_null()) << "the claimed row is covered at once";
  EXPECT_EQ(Text(paid, "_Grid/2/ADGray/Text"), "RECEIVED");
  // The claim moves the red point on to row 4, the next one to take.
  EXPECT_FALSE(Find(paid, "_Grid/3/RedPoint").is_null());
  EXPECT_EQ(Text(paid, "btn_DailyAdGift/Count/text_DailyGiftNum"), "3");
  const SaveDataCom s = Saved(*this);
  EXPECT_EQ(s.AdGiftIndex, 4);
  EXPECT_EQ(s.DiamondNum, kDiamonds + 20);
}

}  // namespace
