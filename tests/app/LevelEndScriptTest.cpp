// A normal level played to its end through the runner: START from the home screen, every target
// shot, the result panel after the win, the claim, and the home screen paying what the level left
// through the reward panel, the level advanced in the save.
#include <string>

#include "foundation/SaveDataCom.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

TEST_F(HomeScriptTest, AWonLevelIsClaimedAndPaidOnTheHomeScreen) {
  double coins = 0;
  WithData(
      [&coins](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 1;
        coins = s.CoinsNum;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Start").is_null());
  KeepSave();
  // Every shot goes through the aim at the screen centre, which every barrier of level 1 leaves
  // open (the moving ones for part of their motion).
  const std::string shots = CentreShots(150);
  ASSERT_EQ(Run(StartLevel(home) + shots + "wait 10\ndump DIR/won.json\nquit\n"), 0);
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the result panel and its claim";
  EXPECT_NE(Text(won, "OtherLevelReward/coinCount"), "0") << "coins counted from the board's income";
  WithData([](SaveDataCom& s) { EXPECT_EQ(s.shootingLevel, 2) << "a quit on the panel keeps the win as its claim"; },
           false);
  // The same run again from the same save (the first spent stamina), this time claimed.
  RestoreSave();
  ASSERT_EQ(Run(StartLevel(home) + shots + "wait 10\n" + Tap(won, "BG/btn_Get") +
                "frames 1\ndump DIR/leaving.json\nwait 6\ndump DIR/back.json\nquit\n"),
            0);
  EXPECT_EQ(Dump("leaving.json")["activeScene"], "LoadingScene");
  const json back = Dump("back.json");
  EXPECT_EQ(back["activeScene"], "demo");
  WithData(
      [coins](SaveDataCom& s) {
        EXPECT_EQ(s.shootingLevel, 2);
        // The claim (at least its base 3 min of 20 coins a second) reached the coins.
        EXPECT_GE(s.CoinsNum, coins + 3600);
      },
      false);
}

// Level 2's moving barriers cross the aim now and then: taps at the centre as fast as the gun
// takes them lose the five hit points on them. The try-again panel offers the revive for 3 s;
// the revive brings the player back and the waves go on; the replay starts the same scene
// again; the way home leaves the level where it was.
TEST_F(HomeScriptTest, ALevelLostOnBarriersIsRevivedReplayedOrLeft) {
  WithData(
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s, true);
        s.shootingLevel = 2;
      },
      true);
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  KeepSave();
  // A first run finds the tap after which the panel stands; every later run starts from the same
  // save and plays the same taps up to it.
  const std::string start = StartLevel(home);
  constexpr int kTaps = 160;
  std::string probe = start;
  constexpr int kEvery = 4;  // a dump every fourth tap: the panel is at most 0.5 s old when found
  for (int i = 1; i <= kTaps; ++i) {
    probe += "tap 540 960\nframes 6\n";
    if (i % kEvery == 0) probe += "dump DIR/tap" + std::to_string(i) + ".json\n";
  }
  ASSERT_EQ(Run(probe + "quit\n"), 0);
  int taps = kEvery;
  while (taps <= kTaps && Find(Dump("tap" + std::to_string(taps) + ".json"), "/TryAgainUI").is_null()) taps += kEvery;
  ASSERT_LE(taps, kTaps) << "the level was not lost";
  std::string lose = start;
  lose += CentreShots(taps);
  lose += "dump DIR/lost.json\n";
  RestoreSave();
  ASSERT_EQ(Run(lose + "quit\n"), 0);
  const json lost = Dump("lost.json");
  const std::string scene = lost["activeScene"];
  ASSERT_FALSE(Find(lost, "TryAgainUI/Card/CommonCon/movieButton").is_null()) << "the revive is offered";
  EXPECT_TRUE(Find(lost, "TryAgainUI/Card/DiamondCon").is_null()) << "the diamond-level group stays hidden";
  const double left = Find(lost, "/countDownSlider").value("value", -1.0);
  EXPECT_GT(left, 0.0) << "the countdown runs";
  EXPECT_LT(left, 1.0);
  const json lanes = Find(lost, "/MainUI")["fever"]["lineWaves"];
  ASSERT_EQ(lanes.size(), 1u);
  const int waveAtLoss = lanes[0].get<int>();

  // Revived by the video: the panel goes, the player lives again and shots go on to later waves.
  RestoreSave();
  std::string after;
  after += CentreShots(40);
  ASSERT_EQ(Run(lose + Tap(lost, "CommonCon/movieButton") + "wait 5\ndump DIR/revived.json\n" + after +
                "dump DIR/later.json\nquit\n"),
            0);
  const json revived = Dump("revived.json");
  EXPECT_EQ(revived["activeScene"], scene);
  EXPECT_TRUE(Find(revived, "/TryAgainUI").is_null()) << "closed by the revive";
  const json later = Dump("later.json");
  EXPECT_GT(Find(later, "/MainUI")["fever"]["lineWaves"][0].get<int>(), waveAtLoss) << "the waves went on";

  // The replay, once the countdown has brought the buttons in: the same scene again.
  RestoreSave();
  ASSERT_EQ(Run(lose + "wait 3.5\ndump DIR/buttons.json\nquit\n"), 0);
  const json buttons = Dump("buttons.json");
  ASSERT_FALSE(Find(buttons, "/SKIP").is_null());
  ASSERT_FALSE(Find(buttons, "/homeButton").is_null());
  EXPECT_TRUE(Find(buttons, "CommonCon/movieButton").is_null()) << "the revive offer is over";
  RestoreSave();
  ASSERT_EQ(Run(lose + "wait 3.5\n" + Tap(buttons, "/SKIP") + "frames 1\ndump DIR/reloading.json\nwait 6\n" +
                "dump DIR/again.json\nquit\n"),
            0);
  EXPECT_EQ(Dump("reloading.json")["activeScene"], "LoadingScene");
  const json again = Dump("again.json");
  EXPECT_EQ(again["activeScene"], scene);
  EXPECT_TRUE(Find(again, "/TryAgainUI").is_null());
  WithData([](SaveDataCom& s) { EXPECT_EQ(s.shootingLevel, 2) << "a replay does not advance"; }, false);

  // Home: the home scene, the level unchanged.
  RestoreSave();
  ASSERT_EQ(Run(lose + "wait 3.5\n" + Tap(buttons, "/homeButton") + "wait 6\ndump DIR/home2.json\nquit\n"), 0);
  EXPECT_EQ(Dump("home2.json")["activeScene"], "demo");
  WithData([](SaveDataCom& s) { EXPECT_EQ(s.shootingLevel, 2) << "a lost level does not advance"; }, false);
}

}  // namespace
