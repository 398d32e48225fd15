// The buy button: the offer chosen by price over weight, the purchase, its guide and shortage paths.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

// Each weight is about 2.105269 times the one after it, down to 1.0, so candidate i of an offer
// list is weighed with entry i. The long digits are single-precision values widened to double, and
// the weights test below pins biNum to the same precision.
const std::array<double, 5> kWeights{19.644020080566406, 9.330883979797363, 4.432157516479492, 2.105268955230713, 1.0};

// The ids and prices run in parallel, the highest gun first. The expected result is a gun id, not
// an index into the list.
struct OfferCase {
  const char* name;
  std::vector<int> ids;
  std::vector<double> prices;
  int offered;
};

class BuyChoice : public ::testing::TestWithParam<OfferCase> {};

// A candidate passes when its price divided by its weight is no greater than the same quotient of
// the candidate just before it. The last one to pass is offered, and the first when none does.
TEST_P(BuyChoice, PriceOverWeightAgainstThePreviousCandidate) {
  const OfferCase& c = GetParam();
  EXPECT_EQ(ComposeUIManager::ChooseOffer(c.ids, c.prices, kWeights), c.offered);
}

// Worked numbers: 1000 / 19.644 is about 50.9. A second price of 470 gives 470 / 9.331, about
// 50.4, and passes, while 480 gives about 51.4 and fails. In the third case 600 gives 64.3 and
// fails, then 280 / 4.432 gives 63.2, which beats 64.3 though not 50.9.
INSTANTIATE_TEST_SUITE_P(
    Weights, BuyChoice,
    ::testing::Values(
        OfferCase{"SecondPasses", {5, 4}, {1000, 470}, 4}, OfferCase{"SecondFails", {5, 4}, {1000, 480}, 5},
        // Candidate 2 passes against 1 although 1 failed against 0: never compared with 0.
        OfferCase{"OnlyThePreviousCounts", {6, 5, 4}, {1000, 600, 280}, 4},
        OfferCase{"LastPassingWins", {6, 5, 4}, {1000, 470, 300}, 5},
        // Exactly equal ratios pass (weights 1 and 0 of the list: w1/w0 of the price).
        OfferCase{"TiePasses", {2, 1}, {19.644020080566406, 9.330883979797363}, 1}, OfferCase{"One", {3}, {10}, 3},
        OfferCase{"FiveUseEveryWeight", {4, 3, 2, 1, 0}, {1e6, 1e6, 1e6, 1e6, 1e6 / 2.105268955230713}, 0}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return std::string(param.param.name); });

// The comparison is exact, so each power must be rounded to float before it is widened; a table
// kept in full double precision would fail. Index 4 has exponent 0 and gives exactly 1.
TEST(BuyChoiceWeights, AreThePowersOfTheRatioInSinglePrecision) {
  ComposeUIManager ui;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ui.biNum[static_cast<size_t>(i)], static_cast<double>(static_cast<float>(std::pow(2.105269, 4 - i))));
}

using BuyTest = HomeWorld;

TEST_F(BuyTest, BuyingPlacesTheOfferedGunTakesItsPriceAndRaisesOnlyItsMultiplier) {
  FreshSave().SpaceUseList = List({});
  save().MaxGunLevel = 1;
  StartDemo();
  const int offered = save().NowRandomGun;
  EXPECT_EQ(offered, 0);
  const double price = ComposeUIManager::Price(offered);
  save().CoinsNum = price;  // exactly the price: the purchase goes through
  // The coins were set directly in the save, so the button is redrawn before its sprite and text
  // are checked.
  ui->FreshBuyItem();
  ASSERT_NE(ui->Blue_sprite, nullptr);
  EXPECT_EQ(ui->btn_Buy->Get<engine::ui::Image>()->sprite(), ui->Blue_sprite);
  EXPECT_EQ(ui->text_BuyMoney->text(), ComposeGameController::GetString(price));
  // A copy, because the purchase changes the saved list itself and the old values are needed
  // below.
  const std::vector<double> before = *save().BeiList;
  ui->ClickBuy();
  rt.StepFrames(2);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 0);
  int placed = 0;
  for (int id : Board()) placed += id == offered ? 1 : 0;
  EXPECT_EQ(placed, 1);
  // Walking the whole list proves that the other guns' multipliers stay as they were; only entry 0
  // grows, by the coefficient its gun row holds as text.
  for (size_t g = 0; g < before.size(); ++g)
    EXPECT_DOUBLE_EQ((*save().BeiList)[g],
                     g == 0 ? before[g] * std::stod(controller->gunPropertyDatas[0].planePriceCoefficient) : before[g]);
  EXPECT_GT(ComposeUIManager::Price(0), price);
}

TEST_F(BuyTest, AFullBoardCostsNothingAndKeepsTheGuideStep) {
  const ExpectFaults declared{"存档格子数据无效: 10 = 0", "存档格子数据无效: 11 = 0", "存档格子数据无效: 4 = 0",
                              "存档格子数据无效: 5 = 0",  "存档格子数据无效: 6 = 0",  "存档格子数据无效: 7 = 0",
                              "存档格子数据无效: 8 = 0",  "存档格子数据无效: 9 = 0"};
  // Twelve entries are given, but the declared faults name entries 4 to 11, so the guns on 0 to 3
  // are what fills this board.
  FreshSave(false).SpaceUseList = List({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  save().NowStep = 1;
  save().CoinsNum = 1e9;
  StartDemo();
  // Coins are plentiful and the guide step allows buying, so the full board must be the only
  // reason for the refusal.
  ASSERT_TRUE(spaces->GetUnoccupied().empty());
  ui->ClickBuy();
  EXPECT_DOUBLE_EQ(save().CoinsNum, 1e9);
  EXPECT_EQ(save().NowStep, 1);
}

TEST_F(BuyTest, TooFewCoinsShowsTheGuideForThreeSecondsAndStillAdvancesGuideStepOne) {
  const ExpectFaults declared{"ItemAd未找到"};
  FreshSave(false).SpaceUseList = List({});
  save().NowStep = 1;
  save().CoinsNum = 1;
  StartDemo();
  EXPECT_EQ(ui->btn_Buy->Get<engine::ui::Image>()->sprite(), ui->Grey_sprite);
  ui->ClickBuy();
  EXPECT_TRUE(ui->noMoneyGuideObj->activeSelf());
  // Unlike on a full board, the step moves on here although nothing was bought and the coin was
  // kept.
  EXPECT_EQ(save().NowStep, 2);
  EXPECT_DOUBLE_EQ(save().CoinsNum, 1);
  EXPECT_EQ(Board(), List({}));
  // The two checks, at 2.9 and 3.1 seconds, bracket the three-second hint.
  rt.StepSeconds(2.9);
  EXPECT_TRUE(ui->noMoneyGuideObj->activeSelf());
  rt.StepSeconds(0.2);
  EXPECT_FALSE(ui->noMoneyGuideObj->activeSelf());
}

TEST_F(BuyTest, DuringTheGuideTheGunGoesToTheFirstFreeSpace) {
  FreshSave(false).SpaceUseList = List({0, -1, -1, 3});
  save().NowStep = 1;
  save().MaxGunLevel = 1;
  save().CoinsNum = 1e9;
  StartDemo();
  ui->ClickBuy();
  // Spaces 1 and 2 are both free; the gun of id 0 takes the lower one and the gun already on space
  // 3 stays.
  EXPECT_EQ(Board(), List({0, 0, -1, 3}));
  EXPECT_EQ(save().NowStep, 2);
}

TEST_F(BuyTest, OtherGuideStepsRefuseTheTap) {
  FreshSave(false).SpaceUseList = List({});
  save().NowStep = 2;
  // With coins in plenty and an empty board, only guide step 2 can explain the refusal.
  save().CoinsNum = 1e9;
  StartDemo();
  ui->ClickBuy();
  EXPECT_EQ(Board(), List({}));
  EXPECT_DOUBLE_EQ(save().CoinsNum, 1e9);
}

}  // namespace
}  // namespace home_test
