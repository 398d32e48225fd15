// The store played through the runner from a home save: the shop button opens it on the rows
// around the highest gun; coin, diamond and free rows buy as they say, with too few coins, too
// few diamonds and a full board refused; the two cards sell in turn; a double tap during the
// close buys once.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

constexpr const char* kNow = "2026-12-18T10:00:00+01:00";
using app_test::kNoVideo;
using app_test::kShortVideos;

class StorePanelScriptTest : public HomeScriptTest {
 protected:
  // Past the guide with gun level 10 reached, guns on `board`, the coins and diamonds given.
  void Player(double coins, int diamonds, std::vector<int> board = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1}) {
    WithData(
        [&](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          const engine::DateTime now = engine::DateTime::Parse(kNow).value_or(engine::DateTime());
          s.PlayerLevel = 10;
          s.MaxGunLevel = 10;
          s.CoinsNum = coins;
          s.DiamondNum = diamonds;
          s.SpaceUseList = board;
          s.LastQuitGameTime = now;
          s.LastOpenGameTime = now;
          s.LastSignInDay = now;
          TiliManager::SetTili(50);
        },
        true);
  }
  int RunAt(const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--now", kNow});
    return Run(script, extra);
  }
  // The home screen with its side menu out, dumped once for the buttons' places; `open` is the
  // start of a run that opens the store from the menu's shop button.
  void Places() {
    Player(1e6, 100);
    ASSERT_EQ(RunAt("wait 6\ndump DIR/home.json\nquit\n", kNoVideo), 0);
    home = Dump("home.json");
    // With coins for a card the card offer opens first, once a launch: it is closed.
    ASSERT_FALSE(Find(home, "/StorePopPanel/Card/btn_Close").is_null());
    start = "wait 6\n" + Tap(home, "/StorePopPanel/Card/btn_Close") + "wait 0.5\n";
    Player(1e6, 100);
    ASSERT_EQ(RunAt(start + Tap(home, "/btn_Menu") + "wait 0.5\ndump DIR/menu.json\nquit\n", kNoVideo), 0);
    menu = Dump("menu.json");
    ASSERT_FALSE(Find(menu, "/SideMenu/btn_Shop").is_null());
    open = start + Tap(home, "/btn_Menu") + "wait 0.5\n" + Tap(menu, "/SideMenu/btn_Shop") + "wait 1\n";
  }
  // The row of gun id `id` (or card row `index` of the privileges list) in a dump.
  static std::string GunRow(int id) { return "/StorePanel/Card/WeaponPanel/Content/" + std::to_string(id); }
  static std::string BuyGun(const json& dump, int id) { return Tap(dump, GunRow(id) + "/BuyButton"); }
  // The texts of the notices showing.
  static std::vector<std::string> Toasts(const json& dump) {
    std::vector<std::string> out;
    for (const auto& e : dump["entities"]) {
      const std::string path = e.value("path", "");
      if (path.find("TipsItem") != std::string::npos && e.contains("text")) out.push_back(e["text"]);
    }
    return out;
  }
  static std::string Offer(const json& dump) { return Text(dump, "TipsAd/Card/TitleBand/Title"); }
  static int Guns(const SaveDataCom& s) {
    return s.SpaceUseList ? static_cast<int>(std::count_if(s.SpaceUseList->begin(), s.SpaceUseList->end(),
                                                           [](int id) { return id >= 0; }))
                          : 0;
  }
  static int GunsOf(const SaveDataCom& s, int id) {
    return s.SpaceUseList ? static_cast<int>(std::count(s.SpaceUseList->begin(), s.SpaceUseList->end(), id)) : 0;
  }
  json home, menu;
  std::string start, open;
};

TEST_F(StorePanelScriptTest, TheShopOpensOnTheRowsAroundTheHighestGun) {
  Places();
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + "dump DIR/store.json\nquit\n", kNoVideo), 0);
  const json store = Dump("store.json");
  // Gun level 10 reached: the weapons list opens scrolled by 10 x 230 - 1380, so the six rows of
  // ids 4 to 9 fill the page and no other shows.
  for (int id = 0; id < 40; ++id) EXPECT_EQ(Find(store, GunRow(id)).is_null(), id < 4 || id > 9) << "gun id " << id;
  // The quick-buy row of level 10: coins up to level 7, the video gift at level 8, diamonds up
  // to level 9, level 10 locked.
  for (int id : {4, 5, 6}) EXPECT_FALSE(Find(store, GunRow(id) + "/BuyButton/CoinsImage").is_null()) << id;
  EXPECT_EQ(Text(store, GunRow(7) + "/BuyButton/FreeImage/Text"), "FREE");
  EXPECT_EQ(Text(store, GunRow(8) + "/BuyButton/DiamondImage/BuyDiamondText"), "110");
  EXPECT_EQ(Text(store, GunRow(9) + "/Unlocked/Text"), "Locked");
  EXPECT_TRUE(Find(store, GunRow(9) + "/BuyButton").is_null());
  EXPECT_EQ(Text(store, GunRow(4) + "/ItemName"), "Iron Pistol");
  EXPECT_TRUE(Find(store, GunRow(4) + "/DiscountBg").is_null()) << "no discount card yet";
  EXPECT_TRUE(Find(store, "/StorePanel/Card/PrivilegePanel").is_null());
}

TEST_F(StorePanelScriptTest, EachKindOfRowBuysOrRefusesAsItShould) {
  Places();
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + "dump DIR/store.json\nquit\n", kNoVideo), 0);
  const json store = Dump("store.json");
  const double price4 = ComposeGameController::GetDouble(Text(store, GunRow(4) + "/BuyButton/CoinsImage/BuyMoneyText"));
  const std::vector<int> few = {0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  const std::vector<int> full = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
  struct Case {
    const char* what;
    double coins;
    int diamonds;
    std::vector<int> board;
    int id;
    double coinsSpent;
    int diamondsSpent;
    const char* offer;  // the video offer's title, or ""
    const char* toast;  // the notice, or ""
  };
  const Case cases[] = {
      {"coins", 1e6, 100, few, 4, price4, 0, "", ""},
      {"too few coins", 100, 100, few, 4, 0, 0, "Not enough coins", ""},
      {"coins on a full board", 1e6, 100, full, 4, 0, 0, "", "No free space on the board"},
      {"too few coins on a full board", 100, 100, full, 4, 0, 0, "Not enough coins", ""},
      {"diamonds", 1e6, 200, few, 8, 0, 110, "", ""},
      {"too few diamonds", 1e6, 100, few, 8, 0, 0, "Not enough diamonds", ""},
      {"diamonds on a full board", 1e6, 200, full, 8, 0, 0, "", "No free space on the board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player(c.coins, c.diamonds, c.board);
    ASSERT_EQ(RunAt(open + "dump DIR/before.json\n" + BuyGun(store, c.id) + "wait 0.5\ndump DIR/after.json\nquit\n",
                    kNoVideo),
              0);
    const json before = Economy(Dump("before.json")), after = Dump("after.json");
    const SaveDataCom s = Saved();
    // The board's income keeps coming on its timer: coins are compared within a few ticks.
    const double spent = before["coins"].get<double>() - Economy(after)["coins"].get<double>();
    EXPECT_NEAR(spent, c.coinsSpent, 2000) << "coins";
    EXPECT_EQ(c.diamonds - s.DiamondNum, c.diamondsSpent);
    const bool bought = c.coinsSpent > 0 || c.diamondsSpent > 0;
    EXPECT_EQ(Guns(s),
              std::count_if(c.board.begin(), c.board.end(), [](int id) { return id >= 0; }) + (bought ? 1 : 0));
    EXPECT_EQ(GunsOf(s, c.id), std::count(c.board.begin(), c.board.end(), c.id) + (bought ? 1 : 0));
    EXPECT_EQ(Offer(after), *c.offer ? std::string(c.offer) : std::string("<none>"));
    const std::vector<std::string> toasts = Toasts(after);
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), std::string(c.toast)), *c.toast ? 1 : 0);
    const double bei = s.BeiList && s.BeiList->size() > static_cast<size_t>(c.id) ? (*s.BeiList)[c.id] : 1.0;
    if (c.id == 4 && bought) {
      // A gun bought for coins costs more the next time, by its coefficient.
      EXPECT_GT(bei, 1.0);
      EXPECT_NEAR(ComposeGameController::GetDouble(Text(after, GunRow(4) + "/BuyButton/CoinsImage/BuyMoneyText")),
                  price4 * bei, price4 * bei * 0.01);
    } else {
      EXPECT_EQ(bei, 1.0) << "no coin price rises but a coin purchase's";
    }
  }
}

TEST_F(StorePanelScriptTest, TheFreeRowGivesItsGunForAVideoOnce) {
  Places();
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + "dump DIR/store.json\nquit\n", kNoVideo), 0);
  const json store = Dump("store.json");
  // With a video: the gun of the free row is delivered in a box once the video pays, and the
  // video counts for the daily mission.
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + BuyGun(store, 7) + "frames 2\n" + BuyGun(store, 7) + "wait 3\ndump DIR/given.json\nquit\n",
                  kShortVideos),
            0);
  SaveDataCom s = Saved();
  EXPECT_EQ(GunsOf(s, 7), 1) << "one gun for the video, however often the row was tapped";
  EXPECT_EQ(Guns(s), 4);
  EXPECT_EQ(s.WatchAdTimes, 1);
  EXPECT_EQ(s.DiamondNum, 100);
  EXPECT_TRUE(!s.ExtraGuns || s.ExtraGuns->empty()) << "delivered, nothing left owed";
  // Without one: the notice that the video is loading, nothing given.
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + BuyGun(store, 7) + "wait 0.5\ndump DIR/none.json\nwait 12\nquit\n", kNoVideo), 0);
  const std::vector<std::string> toasts = Toasts(Dump("none.json"));
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "The video is loading, please wait"), toasts.end());
  s = Saved();
  EXPECT_EQ(GunsOf(s, 7), 0);
  EXPECT_EQ(s.WatchAdTimes, 0);
}

TEST_F(StorePanelScriptTest, EachCardSellsInTurnAndTheDiscountLowersTheGunPrices) {
  Places();
  Player(1e6, 100);
  const std::string privileges = "tap 780 275\nwait 0.5\n";
  ASSERT_EQ(RunAt(open + privileges + "dump DIR/cards.json\nquit\n", kNoVideo), 0);
  const json cards = Dump("cards.json");
  const std::string list = "/StorePanel/Card/PrivilegePanel/Content/";
  // The next card of each series is for sale at the top: income card 1, then discount card 1.
  ASSERT_EQ(Text(cards, list + "0/ItemName"), "Income card 1");
  const std::string buyIncome = Tap(cards, list + "0/BuyButton");
  EXPECT_EQ(Text(cards, list + "0/BuyButton/CoinsImage/BuyMoneyText"), "50K");

  struct Case {
    const char* what;
    double coins;
    int card1, card2;
    double spent;
    const char* offer;
  };
  for (const Case& c : {Case{"income card", 1e6, 1, 0, 50000, ""},
                        Case{"income card with too few coins", 40000, 0, 0, 0, "Not enough coins"}}) {
    SCOPED_TRACE(c.what);
    Player(c.coins, 100);
    ASSERT_EQ(RunAt(open + privileges + "dump DIR/before.json\n" + buyIncome + "wait 0.5\ndump DIR/after.json\nquit\n",
                    kNoVideo),
              0);
    const json after = Dump("after.json");
    const SaveDataCom s = Saved();
    EXPECT_EQ(s.Card1Level, c.card1);
    EXPECT_EQ(s.Card2Level, c.card2);
    EXPECT_NEAR(Economy(Dump("before.json"))["coins"].get<double>() - Economy(after)["coins"].get<double>(), c.spent,
                2000);
    EXPECT_EQ(Offer(after), *c.offer ? std::string(c.offer) : std::string("<none>"));
    if (c.card1 == 1) {
      // The bought card shows as bought at the end of the list; income card 2 is for sale.
      EXPECT_EQ(Text(after, list + "1/ItemName"), "Income card 2");
      EXPECT_EQ(Text(after, list + "1/BuyButton/CoinsImage/BuyMoneyText"), "5M");
    }
  }

  // The discount card: the row under income card 1 at the opening.
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + privileges + "dump DIR/c.json\nquit\n", kNoVideo), 0);
  const json c = Dump("c.json");
  // Both series name their rows by card index: the discount row is told by its text, and its
  // button is the one level with it.
  double rowY = -1;
  for (const auto& e : c["entities"])
    if (e.value("text", "") == "Discount card 1") rowY = e["rect"]["y"].get<double>();
  ASSERT_GE(rowY, 0);
  std::string buyDiscount;
  for (const auto& e : c["entities"]) {
    const std::string path = e.value("path", "");
    if (path.size() > 10 && path.compare(path.size() - 10, 10, "/BuyButton") == 0 &&
        std::abs(e["rect"]["y"].get<double>() - rowY) < 105)
      buyDiscount = "tap " + Center(e) + "\n";
  }
  ASSERT_FALSE(buyDiscount.empty());
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + "dump DIR/before.json\n" + privileges + buyDiscount +
                      "wait 0.5\ntap 300 275\nwait 0.5\ndump DIR/after.json\nquit\n",
                  kNoVideo),
            0);
  const SaveDataCom s = Saved();
  EXPECT_EQ(s.Card2Level, 1);
  EXPECT_EQ(s.Card1Level, 0);
  const json before = Dump("before.json"), after = Dump("after.json");
  // Every coin price is 5 % lower, and the rows say so.
  const double was = ComposeGameController::GetDouble(Text(before, GunRow(5) + "/BuyButton/CoinsImage/BuyMoneyText"));
  const double now = ComposeGameController::GetDouble(Text(after, GunRow(5) + "/BuyButton/CoinsImage/BuyMoneyText"));
  EXPECT_NEAR(now, was * 0.95, was * 0.01);
  EXPECT_EQ(Text(after, GunRow(5) + "/DiscountBg/Text"), "5%");
}

TEST_F(StorePanelScriptTest, ATapDuringTheCloseBuysNothingMore) {
  Places();
  Player(1e6, 100);
  ASSERT_EQ(RunAt(open + "dump DIR/store.json\nquit\n", kNoVideo), 0);
  const json store = Dump("store.json");
  const std::string buy = BuyGun(store, 4), close = Tap(store, "/StorePanel/Card/btn_Close");
  Player(1e6, 100);
  // Bought once; closed; the same row tapped twice while the panel scales out; the diamond row too.
  ASSERT_EQ(RunAt(open + buy + "frames 4\n" + close + "frames 2\n" + buy + "frames 2\n" + buy + BuyGun(store, 8) +
                      "wait 1\ndump DIR/after.json\nquit\n",
                  kNoVideo),
            0);
  const SaveDataCom s = Saved();
  EXPECT_EQ(GunsOf(s, 4), 1);
  EXPECT_EQ(GunsOf(s, 8), 0);
  EXPECT_EQ(s.DiamondNum, 100);
  EXPECT_EQ(Guns(s), 4);
  EXPECT_DOUBLE_EQ(Scale(Dump("after.json"), "/StorePanel/Card/btn_Close"), 0) << "closed";
}

}  // namespace
