// The board played with the finger through the runner: buy, merge, move, swap and sell, and a
// merge refused for want of stamina, with the countdown to full over its bar.
#include "engine/platform/Platform.h"
#include "foundation/TiliManager.h"
#include "tests/app/HomeRun.h"

namespace {

using app_test::HomeScriptTest;

TEST_F(HomeScriptTest, BuyMergeMoveSwapSellAndCountersPlayedWithTheFinger) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.PlayerLevel = 3;
        s.MaxGunLevel = 3;
        s.CoinsNum = 12345;
        s.SpaceUseList = std::vector<int>{0, 0, 2, 5, 3, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(50);
      },
      true);
  // No video is ever ready here, so neither the big box nor the level-up offer comes in between.
  const std::vector<std::string> noVideo = {"--set", "ads.videoFill=off"};
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nwait 3.2\ndump DIR/b.json\nquit\n", noVideo), 0);
  const nlohmann::json a = Dump("a.json"), b = Dump("b.json");
  ASSERT_FALSE(Find(a, "/Board/0").is_null());
  ASSERT_FALSE(Find(a, "/btn_Buy").is_null());
  // Short number format; the income tick has paid between the two dumps.
  const std::string goldA = Text(a, "/text_Gold"), goldB = Text(b, "/text_Gold");
  EXPECT_EQ(goldA.back(), 'K') << goldA;
  EXPECT_NE(goldA, goldB);
  EXPECT_EQ(Text(a, "/text_GoldSecond").substr(Text(a, "/text_GoldSecond").size() - 2), "/s");

  double coinsBefore = 0;
  WithData([&](SaveDataCom& s) { coinsBefore = s.CoinsNum; }, false);

  std::string script = "wait 10\n";
  script += Drag(a, "/Board/0", "/Board/1");        // 1+1 -> 2 on space 1
  script += Drag(a, "/Board/2", "/Board/5");        // move to a free space
  script += Drag(a, "/Board/3", "/Board/4");        // 6 and 4 swap
  script += Drag(a, "/Board/3", "/RecycleButton");  // sell the 4 now on space 3
  script += Tap(a, "/btn_Buy") + "wait 0.5\ndump DIR/c.json\nquit\n";
  ASSERT_EQ(Run(script, noVideo), 0);

  int stamina = -1;
  WithData(
      [&](SaveDataCom& s) {
        ASSERT_TRUE(s.SpaceUseList);
        std::vector<int> board = *s.SpaceUseList;
        EXPECT_EQ(board[1], 1);  // merged
        EXPECT_EQ(board[4], 5);  // swapped in
        EXPECT_EQ(board[5], 2);
        int guns = 0;
        for (int id : board) guns += id != -1 ? 1 : 0;
        EXPECT_EQ(guns, 4);  // the three left by the drags and the bought one on a free space
        EXPECT_EQ(s.MaxGunLevel, 3);
        // The purchase raised the bought gun's multiplier, and only that one.
        ASSERT_TRUE(s.BeiList);
        int raised = 0;
        for (double bei : *s.BeiList) raised += bei > 1.0 ? 1 : 0;
        EXPECT_EQ(raised, 1);
        EXPECT_NE(s.CoinsNum, coinsBefore);
        stamina = TiliManager::tili();
      },
      false);
  EXPECT_EQ(stamina, 49);
}

// The empty meter is also 25 h from full: with 112 s counted toward the next point its countdown
// reads 24:58:08 less the seconds played before the pause, whole hours past a day.
TEST_F(HomeScriptTest, AMergeWithoutStaminaIsRefusedAndPausesWithTheRefillOffer) {
  WithData(
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.MaxGunLevel = 2;
        s.SpaceUseList = std::vector<int>{1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        TiliManager::SetTili(0);
        engine::Platform::Get().preferences().SetFloat(TiliManager::kTempTimeKey, 112);
      },
      true);
  ASSERT_EQ(Run("wait 10\ndump DIR/a.json\nquit\n"), 0);
  const nlohmann::json a = Dump("a.json");
  ASSERT_EQ(Run("wait 10\n" + Drag(a, "/Board/0", "/Board/1") + "dump DIR/b.json\nquit\n"), 0);
  const nlohmann::json b = Dump("b.json");
  EXPECT_EQ(b.value("timeScale", -1.0), 0.0);
  EXPECT_FALSE(Find(b, "/rvgettitli").is_null());
  const std::string shown = Text(b, "/tiliSlider/Text");
  ASSERT_EQ(shown.size(), 8u) << shown;
  EXPECT_EQ(shown.substr(0, 4), "24:5") << shown;
  const int seconds =
      std::stoi(shown.substr(0, 2)) * 3600 + std::stoi(shown.substr(3, 2)) * 60 + std::stoi(shown.substr(6, 2));
  EXPECT_LE(seconds, 24 * 3600 + 58 * 60 + 8);
  EXPECT_GE(seconds, 24 * 3600 + 58 * 60 + 8 - 15) << "the seconds played before the merge came off";
  WithData(
      [](SaveDataCom& s) {
        ASSERT_TRUE(s.SpaceUseList);
        EXPECT_EQ((*s.SpaceUseList)[0], 1);
        EXPECT_EQ((*s.SpaceUseList)[1], 1);
        EXPECT_EQ(TiliManager::tili(), 0);
      },
      false);
}

}  // namespace
