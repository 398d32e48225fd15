// The offline-income, diamond and air-drop panels played through the runner: a player back
// after two hours sees what the board earned, collects it once by closing or three times by a
// video; the diamond counter offers diamonds for a video; the air drop flies in once the
// countdown ends, its tap opens the gift, and the video gives it.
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
// Guns 0, 1 and 2 earn this many coins a second.
constexpr double kRevenue = 20 + 40 + 81.4;
using app_test::kNoVideo;
using app_test::kShortVideos;

class OfferPanelsScriptTest : public HomeScriptTest {
 protected:
  // Past the guide at player level 6 with three guns, last seen `away` seconds before kNow.
  void Player(double away) {
    WithData(
        [away](SaveDataCom& s) {
          app_test::PastTheGuide(s);
          const engine::DateTime now = engine::DateTime::Parse(kNow).value_or(engine::DateTime());
          s.PlayerLevel = 6;
          s.MaxGunLevel = 6;
          s.SpaceUseList = std::vector<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1};
          s.LastQuitGameTime = now.AddSeconds(-away);
          s.LastOpenGameTime = now.AddSeconds(-away);
          s.LastSignInDay = now;
          TiliManager::SetTili(50);
        },
        true);
  }
  int RunAt(const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--now", kNow});
    return Run(script, extra);
  }
};

TEST_F(OfferPanelsScriptTest, BackAfterHoursThePanelShowsTheIncomeAndPaysItOnceOrThreeTimes) {
  const std::string open = "wait 6\ndump DIR/open.json\n";
  Player(7200);
  ASSERT_EQ(RunAt(open + "quit\n", kNoVideo), 0);
  const json shown = Dump("open.json");
  const double amount = Economy(shown)["offlineMoney"].get<double>();
  // Two hours by the shipped bands: an hour at 100 %, an hour at 80 %, an hour at 60 %.
  EXPECT_NEAR(amount, (3600 + 0.8 * 3600 + 0.6 * 3600) * kRevenue, 10 * kRevenue);
  EXPECT_EQ(Text(shown, "/OfflinePanel/Card/text_TotalMoney"), ComposeGameController::GetString(amount));
  EXPECT_DOUBLE_EQ(Scale(shown, "/OfflinePanel/Card/btn_Close"), 1);
  EXPECT_FALSE(Find(shown, "/OfflinePanel/Card/btn_Free").is_null());
  EXPECT_TRUE(Find(shown, "/OfflinePanel/Card/greyBtn").is_null());
  EXPECT_TRUE(Find(shown, "/OfflinePanel/Card/btn_Get").is_null()) << "the diamond offer is never shown";
  const double before = Economy(shown)["coins"].get<double>();

  struct Case {
    const char* what;
    std::string taps;
    std::vector<std::string> settings;
    double times;
  };
  const std::string collect = Tap(shown, "/OfflinePanel/Card/btn_Close");
  const std::string video = Tap(shown, "/OfflinePanel/Card/btn_Free");
  const Case cases[] = {
      // The second tap and the video tap land on the closing panel.
      {"collected by the close", collect + "frames 2\n" + collect + video, kNoVideo, 1},
      {"collected by a video", video, kShortVideos, 3},
      {"a video tap with none loaded, then the close", video + "wait 1\n" + collect, kNoVideo, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player(7200);
    ASSERT_EQ(RunAt(open + c.taps + "wait 4\ndump DIR/paid.json\nwait 12\ndump DIR/later.json\nquit\n", c.settings), 0);
    const json paid = Dump("paid.json");
    const json e = Economy(paid);
    EXPECT_EQ(e["offlineMoney"], 0.0);
    const double gained = e["coins"].get<double>() - before;
    EXPECT_GE(gained, c.times * amount);
    EXPECT_LE(gained, c.times * amount + 8 * kRevenue) << "besides a few seconds of the board's income";
    EXPECT_DOUBLE_EQ(Scale(paid, "/OfflinePanel/Card/btn_Close"), 0) << "closed";
    // Nothing more comes later: no second payment, no panel again.
    const json later = Economy(Dump("later.json"));
    EXPECT_LE(later["coins"].get<double>() - e["coins"].get<double>(), 14 * kRevenue);
    EXPECT_DOUBLE_EQ(Scale(Dump("later.json"), "/OfflinePanel/Card/btn_Close"), 0);
  }
  EXPECT_GE(Saved().CoinsNum, before + amount);
}

TEST_F(OfferPanelsScriptTest, TheAirDropFliesInItsTapOpensTheGiftAndTheVideoGivesIt) {
  // Back a minute after the last visit: no offline income to close first.
  Player(60);
  // The countdown of 60 s starts with the home screen; the button flies once it ends.
  ASSERT_EQ(RunAt("wait 66\ndump DIR/flying.json\nquit\n", kShortVideos), 0);
  const json flying = Dump("flying.json");
  ASSERT_FALSE(Find(flying, "/btn_Airdrop").is_null()) << "the air-drop button is on its way";
  const std::string tap = "wait 66\n" + Tap(flying, "/btn_Airdrop") + "wait 1\ndump DIR/open.json\n";

  Player(60);
  // The panel stays open for longer than the flight's own time-out.
  ASSERT_EQ(RunAt(tap + "wait 25\ndump DIR/still.json\nquit\n", kShortVideos), 0);
  const json open = Dump("open.json");
  EXPECT_TRUE(Find(open, "/btn_Airdrop").is_null()) << "the button hides at the tap";
  const std::string gift = Text(open, "/AirDropPanel/Card/text_Content");
  EXPECT_TRUE(gift == "4 guns" || gift == "5x income") << gift;
  EXPECT_DOUBLE_EQ(Scale(open, "/AirDropPanel/Card/btn_Ad"), 1);
  EXPECT_TRUE(Find(open, "/AirDropPanel/Card/btn_Get").is_null());
  const json still = Dump("still.json");
  EXPECT_EQ(Economy(still)["FreshAirDropTime"], 0.0) << "no countdown while the gift waits";
  EXPECT_TRUE(Find(still, "/btn_Airdrop").is_null());

  Player(60);
  ASSERT_EQ(RunAt(tap + Tap(open, "/AirDropPanel/Card/btn_Ad") + "wait 2\ndump DIR/given.json\nquit\n", kShortVideos),
            0);
  const json given = Dump("given.json");
  const json e = Economy(given);
  EXPECT_DOUBLE_EQ(Scale(given, "/AirDropPanel/Card/btn_Ad"), 0) << "closed with the gift";
  if (gift == "5x income") {
    EXPECT_EQ(e["income"], 5.0);
    EXPECT_GT(e["LastIncomeTime"].get<double>(), 55);
  } else {
    // Four reward boxes: those landed (still closed) and those waiting for room.
    int boxes = 0;
    for (const auto& entity : given["entities"]) {
      const std::string path = entity.value("path", "");
      boxes += path.size() >= 5 && path.compare(path.size() - 5, 5, "/Box3") == 0;
    }
    EXPECT_EQ(boxes + e["NeedSendGunNum"].get<int>(), 4);
    EXPECT_GE(boxes, 1);
    EXPECT_EQ(e["income"], 1.0);
  }
  EXPECT_GE(e["FreshAirDropTime"].get<double>(), 57) << "the next countdown started";
}

TEST_F(OfferPanelsScriptTest, TheDiamondCounterOffersTheDaysDiamondsForAVideo) {
  auto player = [this] {
    Player(60);
    WithData([](SaveDataCom& s) { s.DiamondNum = 1; }, true);
  };
  player();
  ASSERT_EQ(RunAt("wait 6\ndump DIR/home.json\nquit\n", kShortVideos), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/StatusBar/DiamondOffer").is_null());
  const std::string open = "wait 6\n" + Tap(home, "/StatusBar/DiamondOffer") + "wait 1\ndump DIR/open.json\n";

  player();
  ASSERT_EQ(RunAt(open + "quit\n", kNoVideo), 0);
  const json shown = Dump("open.json");
  EXPECT_EQ(Text(shown, "/NoDiamondTipsPanel/Card/diamondCount"), "+10");
  EXPECT_DOUBLE_EQ(Scale(shown, "/NoDiamondTipsPanel/Card/addDiamondBtn"), 1);
  const std::string video = Tap(shown, "/NoDiamondTipsPanel/Card/addDiamondBtn");

  // With no video loaded the button does nothing and the panel stays.
  player();
  ASSERT_EQ(RunAt(open + video + "wait 3\ndump DIR/none.json\nquit\n", kNoVideo), 0);
  EXPECT_DOUBLE_EQ(Scale(Dump("none.json"), "/NoDiamondTipsPanel/Card/addDiamondBtn"), 1);
  EXPECT_EQ(Saved().DiamondNum, 1);

  // The video pays the count through the reward panel; a second tap while it plays pays nothing
  // more; the next opening shows the count back at 10.
  player();
  ASSERT_EQ(RunAt(open + video + "frames 2\n" + video + "wait 4\ndump DIR/paid.json\n" +
                      Tap(home, "/StatusBar/DiamondOffer") + "wait 1\ndump DIR/again.json\nquit\n",
                  kShortVideos),
            0);
  const json paid = Dump("paid.json");
  EXPECT_DOUBLE_EQ(Scale(paid, "/NoDiamondTipsPanel/Card/addDiamondBtn"), 0) << "closed";
  EXPECT_EQ(Text(paid, "StatusBar/text_Diamond"), "11");
  EXPECT_EQ(Text(Dump("again.json"), "/NoDiamondTipsPanel/Card/diamondCount"), "+10");
  const SaveDataCom s = Saved();
  EXPECT_EQ(s.DiamondNum, 11);
  EXPECT_EQ(s.CurDayGetDianmondCount, 10);
}

}  // namespace
