// Home screen counters: short number format, income per second, the income tick, the speed button.
#include <string>
#include <vector>

#include "tests/ExpectFaults.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

using HomeScreenTest = HomeWorld;

TEST_F(HomeScreenTest, CountersUseTheShortFormat) {
  FreshSave().SpaceUseList = List({0, 0, 2});
  save().CoinsNum = 1234567;
  save().DiamondNum = 42;
  save().income = 1;
  save().Card1Level = 0;
  StartDemo();
  EXPECT_EQ(ui->text_Gold->text(), ComposeGameController::GetString(1234567));
  EXPECT_EQ(ui->text_Gold->text(), "1.23M");
  EXPECT_EQ(ui->text_Diamond->text(), "42");
  // The board {0, 0, 2} holds two guns of level 0 and one of level 2, so row 0 counts twice. With
  // income at 1 the sum stays unscaled and the income label reads 100%.
  const double perSecond = 2 * Row(0, &GunPropertyData::profitPerSecond) + Row(2, &GunPropertyData::profitPerSecond);
  EXPECT_DOUBLE_EQ(controller->TotalMoney, perSecond);
  EXPECT_EQ(ui->text_GoldSecond->text(), ComposeGameController::GetString(perSecond) + "/s");
  EXPECT_EQ(ui->text_Income->text(), "100%");
}

TEST_F(HomeScreenTest, AnEmptyOrTamperedBoardEarnsNothing) {
  // Only slots 1 and 2 are declared as faults. The -1 in slot 0 is the mark of an empty slot, so
  // it earns nothing and must be passed over in silence.
  const ExpectFaults declared{"存档格子数据无效: 1 = 77", "存档格子数据无效: 2 = -5"};
  FreshSave().SpaceUseList = List({-1, 77, -5});
  save().income = 1;
  StartDemo();
  EXPECT_EQ(ui->text_GoldSecond->text(), ComposeGameController::GetString(0) + "/s");
}

TEST_F(HomeScreenTest, CoinsGrowOnTheIncomeTick) {
  FreshSave().SpaceUseList = List({1, 1});
  save().income = 1;
  save().speed = 1;
  save().CoinsNum = 0;
  StartDemo();
  const double perTick = controller->TotalMoney;
  ASSERT_GT(perTick, 0);
  // The step has to cover one income tick and stop short of a second, because the balance is
  // compared with exactly one payment of TotalMoney.
  rt.StepSeconds(3.05);
  EXPECT_DOUBLE_EQ(save().CoinsNum, perTick);
  EXPECT_EQ(ui->text_Gold->text(), ComposeGameController::GetString(perTick));
}

TEST_F(HomeScreenTest, SpeedButtonReadsX2ThenCountsDownThenTheMultiplicationSign) {
  FreshSave().SpaceUseList = List({});
  save().LastSpeedTime = 0;
  StartDemo();
  EXPECT_EQ(ui->text_SpeedButton->text(), "x2");
  // The fraction is dropped, not rounded: 125.9 becomes 125 seconds, 2 * 60 + 5, shown as 02:05.
  // Rounding up would give 02:06.
  save().LastSpeedTime = 125.9f;
  ui->FreshSpeedTime();
  EXPECT_EQ(ui->text_SpeedButton->text(), "02:05");
  save().LastSpeedTime = 0;
  rt.StepFrames(2);
  EXPECT_EQ(ui->text_SpeedButton->text(), "\u00d72");
}

TEST_F(HomeScreenTest, CoinPulseStartsOnceAndStopsCleanly) {
  FreshSave().SpaceUseList = List({});
  StartDemo();
  engine::Entity* icon = engine::Entity::CreateWith<engine::ui::UiTransform>("CoinIcon");
  ui->CoinIcon = &icon->transform();
  ui->CoinShake(false);
  EXPECT_FALSE(ui->_CoinShake);
  ui->CoinShake(true);
  // The handle of the first tween is kept to prove that a second CoinShake(true) leaves the
  // running pulse alone instead of stacking another on the same icon.
  engine::Tween first = ui->_CoinShake;
  ui->CoinShake(true);
  EXPECT_TRUE(first == ui->_CoinShake);
  rt.StepSeconds(0.05);
  EXPECT_GT(icon->transform().localScale().x, 1.0f);
  ui->CoinShake(false);
  EXPECT_FALSE(ui->_CoinShake);
  // The pulse is stopped partway, while the icon is enlarged, so stopping must also put the scale
  // back to exactly 1.
  EXPECT_EQ(icon->transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
}  // namespace home_test
