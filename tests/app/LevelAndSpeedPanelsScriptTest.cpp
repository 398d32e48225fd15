// The player-level and speed panels played through the runner: a merge that raises the player
// level opens the level panel with the new level's reward and space, and collecting pays it
// through the reward panel; the speed button opens the speed panel, whose diamond button buys
// the boost.
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;
using nlohmann::json;

using app_test::kNoVideo;
constexpr int kDiamonds = 10;

class LevelAndSpeedPanelsScriptTest : public HomeScriptTest {
 protected:
  // Level 1 one point of experience short of level 2, two level-1 guns side by side.
  void Player() {
    WithData(
        [](SaveDataCom& s) {
          app_test::PastTheGuide(s, true);
          s.PlayerLevel = 1;
          s.PlayerExp = 24;
          s.DiamondNum = kDiamonds;
          s.SpaceUseList = std::vector<int>{0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
          s.LastQuitGameTime = engine::DateTime::Now();
        },
        true);
  }
};

TEST_F(LevelAndSpeedPanelsScriptTest, AMergeThatRaisesTheLevelOpensThePanelAndCollectingPays) {
  Player();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", kNoVideo), 0);
  const json home = Dump("home.json");
  ASSERT_TRUE(Find(home, "/PlayerLevelPanel/BG/btn_Get").is_null()) << "no level-up yet";
  ASSERT_TRUE(Find(home, "/Board/4").is_null()) << "four spaces at level 1";
  const std::string merge = "wait 5\n" + Drag(home, "/Board/0", "/Board/1") + "wait 2\ndump DIR/up.json\n";

  Player();
  ASSERT_EQ(Run(merge + "quit\n", kNoVideo), 0);
  const json up = Dump("up.json");
  EXPECT_EQ(Text(up, "/PlayerLevelPanel/BG/Star/text_Level"), "2");
  // Level 2's row of the shipped table: 9.03K coins and 20 diamonds, and the fifth space.
  EXPECT_EQ(Text(up, "/PlayerLevelPanel/BG/CoinRow/coinsAward/CoinsText"), "+9.03K");
  EXPECT_EQ(Text(up, "/PlayerLevelPanel/BG/DiamondRow/diamondAward/DiamondText"), "+20");
  EXPECT_EQ(Text(up, "/PlayerLevelPanel/Bg (1)/SpaceText"), "+1");
  EXPECT_FALSE(Find(up, "/Board/4").is_null()) << "the new space is on the board";
  EXPECT_DOUBLE_EQ(Scale(up, "/PlayerLevelPanel/BG/btn_Get"), 1);
  EXPECT_FALSE(Find(up, "/PlayerLevelPanel/BG/AdBtn/btn_Ad").is_null());

  Player();
  ASSERT_EQ(Run(merge + Tap(up, "/PlayerLevelPanel/BG/btn_Get") + "wait 3\ndump DIR/paid.json\nquit\n", kNoVideo), 0);
  const json paid = Dump("paid.json");
  EXPECT_DOUBLE_EQ(Scale(paid, "/PlayerLevelPanel/BG/btn_Get"), 0) << "closed";
  const SaveDataCom s = Saved();
  EXPECT_EQ(s.PlayerLevel, 2);
  EXPECT_EQ(s.DiamondNum, kDiamonds + 20) << "the diamonds came through the reward panel";
  const json before = Economy(up), after = Economy(paid);
  ASSERT_FALSE(before.is_null());
  ASSERT_FALSE(after.is_null());
  // Income keeps coming on its timer: a level-1 gun earns a few coins a second.
  EXPECT_NEAR(after["coins"].get<double>() - before["coins"].get<double>(), 9030, 200);
}

TEST_F(LevelAndSpeedPanelsScriptTest, TheSpeedButtonOpensThePanelAndDiamondsBuyTheBoost) {
  Player();
  ASSERT_EQ(Run("wait 5\ndump DIR/home.json\nquit\n", kNoVideo), 0);
  const json home = Dump("home.json");
  ASSERT_FALSE(Find(home, "/btn_Double").is_null());
  const std::string open = "wait 5\n" + Tap(home, "/btn_Double") + "wait 1\ndump DIR/open.json\n";

  Player();
  ASSERT_EQ(Run(open + "quit\n", kNoVideo), 0);
  const json panel = Dump("open.json");
  EXPECT_EQ(Text(panel, "/SpeedPanel/Card/text_ShowTime"), "00:00");
  EXPECT_DOUBLE_EQ(Scale(panel, "/SpeedPanel/Card/btn_Diamond"), 1);

  Player();
  ASSERT_EQ(Run(open + Tap(panel, "/SpeedPanel/Card/btn_Diamond") + "wait 1\ndump DIR/bought.json\nquit\n", kNoVideo),
            0);
  const json bought = Dump("bought.json");
  const json economy = Economy(bought);
  ASSERT_FALSE(economy.is_null());
  EXPECT_EQ(economy["speed"].get<double>(), 2.0);
  EXPECT_NEAR(economy["LastSpeedTime"].get<double>(), 148, 1);
  EXPECT_DOUBLE_EQ(Scale(bought, "/SpeedPanel/Card/btn_Diamond"), 0) << "closed after the purchase";
  EXPECT_EQ(Text(bought, "/btn_Double/Text").substr(0, 4), "02:2") << "the button counts the boost down";
  EXPECT_EQ(Saved().DiamondNum, kDiamonds - 3);
}

}  // namespace
