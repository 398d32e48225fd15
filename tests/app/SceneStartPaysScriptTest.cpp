// A level started with --scene pays as the same level started from START: the result panel counts
// the same coins from the board's income, and the claim brings them home through the reward panel.
#include <string>

#include "engine/core/Log.h"
#include "merge/ComposeGameController.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

class SceneStartPaysScriptTest : public HomeScriptTest {
 protected:
  engine::LogCapture log;
  // Level 1 with three guns on the board, the income the result panel counts from.
  void Player() {
    WithData(
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          s.shootingLevel = 1;
          s.MaxGunLevel = 6;
          s.SpaceUseList = std::vector<int>{2, 5, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        },
        true);
  }
};

TEST_F(SceneStartPaysScriptTest, TheResultPanelPaysTheBoardsIncomeAsFromStart) {
  Player();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n"), 0);
  const json home = Dump("home.json");
  KeepSave();
  const std::string shots = CentreShots(150) + "wait 10\ndump DIR/won.json\n";
  ASSERT_EQ(Run(StartLevel(home) + "dump DIR/level.json\n" + shots + "quit\n"), 0);
  const std::string scene = Dump("level.json")["activeScene"];
  const json fromStart = Dump("won.json");
  ASSERT_FALSE(Find(fromStart, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "won from START";
  const std::string coins = Text(fromStart, "OtherLevelReward/coinCount");
  ASSERT_NE(coins, "0");

  // The same level's scene from the command line, the same save, claimed and taken home.
  RestoreSave();
  const double before = Saved().CoinsNum;
  log.Clear();
  ASSERT_EQ(
      Run("wait 6\n" + shots + Tap(fromStart, "BG/btn_Get") + "wait 6\ndump DIR/back.json\nquit\n", {"--scene", scene}),
      0);
  const json won = Dump("won.json");
  ASSERT_FALSE(Find(won, "LevelUpGiveCoinPanel/BG/btn_Get").is_null()) << "won in " << scene;
  EXPECT_EQ(Text(won, "OtherLevelReward/coinCount"), coins) << "the same coins as from START";
  EXPECT_FALSE(log.ContainsError("no economy controller"));
  EXPECT_EQ(Dump("back.json")["activeScene"], "demo");
  // At least the amount shown (shown to two decimals of its unit), paid on the home screen.
  EXPECT_GE(Saved().CoinsNum, before + ComposeGameController::GetDouble(coins) * 0.99);
}

}  // namespace
