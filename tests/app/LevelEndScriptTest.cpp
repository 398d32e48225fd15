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
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.HaveFirstFireInSelectPanel = true;
        s.HaveFirstOpenRotatePanel = true;
        s.LastOpenGameTime = engine::DateTime::Now();
        s.LastSignInDay = engine::DateTime::Now();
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
  std::string shots;
  for (int i = 0; i < 150; ++i) shots += "tap 540 960\nframes 6\n";
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Start") + "wait 6\n" + shots + "wait 10\ndump DIR/won.json\nquit\n"), 0);
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "the result panel and its claim";
  EXPECT_NE(Text(won, "OtherLevelReward/coinCount"), "0") << "coins counted from the board's income";
  WithData([](SaveDataCom& s) { EXPECT_EQ(s.shootingLevel, 1) << "nothing settled before the claim"; }, false);
  // The same run again from the same save (the first spent stamina), this time claimed.
  RestoreSave();
  ASSERT_EQ(Run("wait 5\n" + Tap(home, "/btn_Start") + "wait 6\n" + shots + "wait 10\n" + Tap(won, "BG/btn_Get") +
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

}  // namespace
