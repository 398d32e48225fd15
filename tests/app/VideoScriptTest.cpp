// Rewarded videos played through the runner on the ad simulator's default script (every video
// ready and granted after its 3 s) or a scripted one: the coin offer of a buy without the coins,
// the stamina refill, and the daily video count.
#include "engine/core/Log.h"
#include "foundation/ComEventCenter.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

bool Shown(const json& dump, const std::string& suffix) { return !HomeScriptTest::Find(dump, suffix).is_null(); }

TEST_F(HomeScriptTest, ABuyWithoutTheCoinsOffersAVideoWhoseHourOfIncomeWaitsForTheRewardPanel) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.PlayerLevel = 2;
        s.MaxGunLevel = 3;
        s.CoinsNum = 0;
        s.SpaceUseList = std::vector<int>{2, 2, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(50);
      },
      true);
  // Where the buttons stand is read from a first run's dumps: the home screen, then the offer.
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_TRUE(Shown(home, "/btn_Buy"));
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Buy") + "wait 0.5\ndump DIR/offer.json\nquit\n"), 0);
  const json offer = Dump("offer.json");
  ASSERT_TRUE(Shown(offer, "TipsAd/Card/Adbtn"));
  EXPECT_EQ(Text(offer, "TipsAd/Card/TitleBand/Title"), "Not enough coins");

  engine::LogCapture log;
  // The hour of income goes to the home screen's reward panel as its pending pair.
  static std::vector<std::pair<int, double>> rewards;
  rewards.clear();
  ComEventCenter::AddListener(
      ComEventTypeEnum::addRewardParPanel,
      CallBack<int, double>(+[](int diamonds, double coins) { rewards.emplace_back(diamonds, coins); }));
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Buy") + "wait 0.5\n" + Tap(offer, "TipsAd/Card/Adbtn") +
                "wait 1\ndump DIR/playing.json\nwait 3\ndump DIR/after.json\nquit\n"),
            0);
  // The offer closes as the video starts; the reward comes when the video has played.
  EXPECT_FALSE(Shown(Dump("playing.json"), "TipsAd/Card"));
  EXPECT_TRUE(log.Contains("video 给予奖励"));
  // One hour of the board's income per second, as the status bar shows it, handed to the reward
  // panel once and credited as its coins land.
  const std::string perSecond = Text(Dump("after.json"), "StatusBar/text_GoldSecond");
  ASSERT_EQ(perSecond.substr(perSecond.size() - 2), "/s");
  const double income = ComposeGameController::GetDouble(perSecond.substr(0, perSecond.size() - 2));
  ASSERT_GT(income, 0);
  // The home start hands over the last level's kept pair too (nothing here): drop empty ones.
  std::erase_if(rewards, [](const auto& r) { return r.first == 0 && r.second == 0; });
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].first, 0);
  EXPECT_DOUBLE_EQ(rewards[0].second, income * 3600);
  WithData(
      [&](SaveDataCom& s) {
        EXPECT_EQ(s.WatchAdTimes, 1);
        EXPECT_GE(s.CoinsNum, rewards[0].second);
        // The income of the run's few seconds comes on top, never a second hour.
        EXPECT_LT(s.CoinsNum, rewards[0].second * 2);
        EXPECT_EQ(*s.SpaceUseList, (std::vector<int>{2, 2, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
      },
      false);
}

TEST_F(HomeScriptTest, TheStaminaVideoRefillsOnlyWhenGrantedAndEachGrantedVideoCounts) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.MaxGunLevel = 2;
        s.SpaceUseList = std::vector<int>{1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(0);
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  const std::string merge = Drag(home, "/Board/0", "/Board/1");
  ASSERT_EQ(Run("wait 5\n" + merge + "dump DIR/offer.json\nquit\n"), 0);
  const json offer = Dump("offer.json");
  ASSERT_TRUE(Shown(offer, "/rvgettitli/Card/watch rv"));
  const std::string watch = Tap(offer, "/rvgettitli/Card/watch rv");

  // The first video is closed before its end: no stamina, no count. The refused merge opens the
  // offer again and the second video, granted, refills.
  ASSERT_EQ(Run("wait 5\n" + merge + watch + "wait 4\ndump DIR/closed.json\n" + merge + "dump DIR/again.json\n" +
                    watch + "wait 4\ndump DIR/granted.json\nquit\n",
                {"--set", "ads.videoOutcomes=closed"}),
            0);
  const json closed = Dump("closed.json"), again = Dump("again.json"), granted = Dump("granted.json");
  EXPECT_EQ(closed.value("timeScale", -1.0), 1.0);
  EXPECT_FALSE(Shown(closed, "/rvgettitli"));
  EXPECT_EQ(again.value("timeScale", -1.0), 0.0);
  EXPECT_TRUE(Shown(again, "/rvgettitli"));
  EXPECT_EQ(granted.value("timeScale", -1.0), 1.0);
  EXPECT_FALSE(Shown(granted, "/rvgettitli"));
  int stamina = -1;
  WithData(
      [&](SaveDataCom& s) {
        EXPECT_EQ(s.WatchAdTimes, 1);
        EXPECT_EQ((*s.SpaceUseList)[0], 1);  // both merges were refused
        stamina = TiliManager::tili();
      },
      false);
  EXPECT_EQ(stamina, TiliManager::kVideoReward);
}

}  // namespace
