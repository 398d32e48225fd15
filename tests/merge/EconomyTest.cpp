// The economy controller: set-up of a new save, the income tick on the stepped clock, prices,
// currencies, experience and level, the free-gun and big-box timers, and its data after "demo".
#include <climits>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "foundation/ObjectPool.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

class EconomyTest : public BoardWorld {
 protected:
  int coinEvents = 0;
  void CountCoins() {
    static EconomyTest* self;
    self = this;
    ComEventCenter::AddListener(ComEventTypeEnum::FreshCoins, CallBack<>(+[] { ++self->coinEvents; }));
  }
};

TEST_F(EconomyTest, NewSaveStartsWithOneGunAndFortyPriceFactors) {
  FreshSave();
  StartDemo();
  std::vector<int> expected(12, -1);
  expected[0] = 0;
  EXPECT_EQ(Board(), expected);
  ASSERT_TRUE(save().BeiList);
  EXPECT_EQ(save().BeiList->size(), 40u);
  for (double bei : *save().BeiList) EXPECT_EQ(bei, 1.0);
  ASSERT_TRUE(save().AchievementNumList);
  EXPECT_GE(save().AchievementNumList->size(), 46u);
  EXPECT_EQ(controller->gunPropertyDatas.size(), 40u);
  EXPECT_EQ(controller->Sprite_Gun.size(), 40u);
  EXPECT_EQ(GunNames(), std::vector<std::string>{"0"});
  EXPECT_EQ(controller->NowMaxExp, std::stoi(controller->playerLevelsInfo.front().levelUpEXP));
  EXPECT_FALSE(controller->card1List.empty());
  EXPECT_FALSE(controller->card2List.empty());
  // The pool and the panels are emptied first; the home music starts near the end.
  EXPECT_EQ(services, (std::vector<std::string>{"clear", "music"}));
  // At set-up the speed routine takes a second off at once and drops the speed back to 1.
  EXPECT_EQ(save().speed, 1.0f);
  EXPECT_EQ(save().LastSpeedTime, 0.0f);
}

struct TickCase {
  float speedSeconds;  // boost seconds in the save; 0 leaves speed 1
  double seconds;
  int pays;
};

TEST_F(EconomyTest, IncomeTicksEveryThreeSecondsDividedBySpeed) {
  const TickCase cases[] = {
      {0, 2.9, 0},  {0, 3.1, 1},  {0, 6.2, 2},  {0, 9.3, 3},   // speed 1: every 3 s
      {60, 1.4, 0}, {60, 1.6, 1}, {60, 3.2, 2}, {60, 6.2, 4},  // speed 2: every 1.5 s
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "boost " << c.speedSeconds << " s, " << c.seconds << " s");
    FreshSave().LastSpeedTime = c.speedSeconds;
    save().CoinsNum = 0;
    StartDemo();
    EXPECT_EQ(save().speed, c.speedSeconds > 0 ? 2.0f : 1.0f);
    controller->TotalMoney = 7;
    controller->AddMoneytime = 0;
    rt.StepSeconds(c.seconds);
    EXPECT_DOUBLE_EQ(save().CoinsNum, 7.0 * c.pays);
  }
}

TEST_F(EconomyTest, BuyButtonLearnsAffordabilityAtEachTick) {
  FreshSave().CoinsNum = 0;
  StartDemo();
  std::vector<bool> seen;
  static std::vector<bool>* out;
  out = &seen;
  ComEventCenter::AddListener(ComEventTypeEnum::ChangeBuyButtonSprite,
                              CallBack<bool>(+[](bool ok) { out->push_back(ok); }));
  controller->TotalMoney = 10;
  controller->nowBuyMoney = 15;
  controller->AddMoneytime = 0;
  rt.StepSeconds(6.1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(EconomyTest, PricesRiseWithPurchasesAndFallWithTheDiscount) {
  FreshSave();
  StartDemo();
  const auto& row = controller->gunPropertyDatas[3];
  const double base = ComposeGameController::GetDouble(row.planePrice);
  const double coefficient = std::stod(row.planePriceCoefficient);
  EXPECT_DOUBLE_EQ(controller->GetCoinPrice(3), base);
  controller->RaiseCoinPrice(3);
  controller->RaiseCoinPrice(3);
  EXPECT_DOUBLE_EQ(controller->GetCoinPrice(3), base * coefficient * coefficient);
  EXPECT_DOUBLE_EQ(controller->GetCoinPrice(4),
                   ComposeGameController::GetDouble(controller->gunPropertyDatas[4].planePrice));
  EXPECT_GT(coefficient, 1.0);

  // Discount cards: the bought level's row, the last row past the end, unchanged at level 0.
  const auto& cards = controller->card2List;
  struct Case {
    int level;
    size_t row;
  };
  for (Case c : {Case{1, 0}, Case{static_cast<int>(cards.size()), cards.size() - 1}, Case{99, cards.size() - 1}}) {
    save().Card2Level = c.level;
    controller->GetFreshDiscount();
    const float expected = 1.0f - std::stof(cards[c.row].discount) * 0.01f;
    EXPECT_FLOAT_EQ(controller->Discount, expected) << c.level;
    EXPECT_DOUBLE_EQ(controller->GetCoinPrice(3), base * coefficient * coefficient * static_cast<double>(expected));
  }
  save().Card2Level = 0;
  controller->Discount = 1;
  controller->GetFreshDiscount();
  EXPECT_EQ(controller->Discount, 1.0f);
  EXPECT_EQ(controller->GetCoinPrice(-1), 0.0);
  EXPECT_EQ(controller->GetCoinPrice(40), 0.0);
}

TEST_F(EconomyTest, CurrenciesNeverGoBelowZeroOrWrap) {
  FreshSave();
  StartDemo();
  CountCoins();
  int buyEvents = 0;
  static int* buys;
  buys = &buyEvents;
  ComEventCenter::AddListener(ComEventTypeEnum::FreshBuyGun, CallBack<>(+[] { ++*buys; }));
  save().CoinsNum = 10;
  controller->AddCoins(5);
  controller->AddCoins(-100);
  EXPECT_EQ(save().CoinsNum, 0.0);
  EXPECT_EQ(coinEvents, 2);
  EXPECT_EQ(buyEvents, 1);

  struct Case {
    int start, change, result;
  };
  for (Case c : {Case{3, -10, 0}, Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX}, Case{10, INT_MIN, 0},
                 Case{10, -4, 6}}) {
    save().DiamondNum = c.start;
    controller->AddDiamond(c.change);
    EXPECT_EQ(save().DiamondNum, c.result) << c.start << " + " << c.change;
  }
}

TEST_F(EconomyTest, ExperienceRaisesTheLevelOncePerCallUpToThirty) {
  FreshSave();
  StartDemo();
  std::vector<std::pair<float, bool>> bars;
  static decltype(bars)* out;
  out = &bars;
  ComEventCenter::AddListener(ComEventTypeEnum::FreshExp, CallBack<float, bool>(+[](float f, bool up) {
                                out->push_back({f, up});
                              }));
  const int first = controller->NowMaxExp;
  controller->AddExp(first - 1);
  EXPECT_EQ(save().PlayerLevel, 1);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FLOAT_EQ(bars[0].first, static_cast<float>(first - 1) / static_cast<float>(first));
  EXPECT_FALSE(bars[0].second);

  // Enough for several levels raises one; the rest waits above the new threshold.
  controller->AddExp(first * 10);
  EXPECT_EQ(save().PlayerLevel, 2);
  EXPECT_EQ(save().PlayerExp, first * 11 - 1 - first);
  EXPECT_EQ(pushed, std::vector<ComPanelType>{ComPanelType::PlayerLevelPanel});

  for (int call = 0; call < 60; ++call) {
    const int before = save().PlayerLevel;
    controller->AddExp(1000000);
    EXPECT_LE(save().PlayerLevel - before, 1);
  }
  EXPECT_EQ(save().PlayerLevel, 30);
  EXPECT_EQ(pushed.size(), 29u);
  bars.clear();
  const int exp = save().PlayerExp;
  controller->AddExp(50);
  EXPECT_EQ(save().PlayerLevel, 30);
  EXPECT_EQ(save().PlayerExp, exp + 50);
  EXPECT_TRUE(bars.empty());
}

TEST_F(EconomyTest, LevelWithoutARowStaysAndAZeroMaximumShowsAnEmptyBar) {
  FreshSave();
  StartDemo();
  std::vector<float> bars;
  static std::vector<float>* out;
  out = &bars;
  ComEventCenter::AddListener(ComEventTypeEnum::FreshExp,
                              CallBack<float, bool>(+[](float f, bool) { out->push_back(f); }));

  // No row for the level: a full bar, the old maximum kept, and no level-up however much comes.
  controller->playerLevelsInfo.clear();
  controller->NowMaxExp = 0;
  controller->GetMaxExp();
  EXPECT_EQ(bars.back(), 1.0f);
  for (int i = 0; i < 5; ++i) controller->AddExp(10);
  EXPECT_EQ(save().PlayerLevel, 1);
  EXPECT_TRUE(pushed.empty());

  // A row whose maximum is 0: the bar reads 0, never a division by zero.
  PlayerLevelsInfo row;
  row.playerLevel = "1";
  row.levelUpEXP = "0";
  controller->playerLevelsInfo = {row};
  controller->GetMaxExp();
  EXPECT_EQ(bars.back(), 0.0f);
  EXPECT_FALSE(std::isnan(bars.back()));
}

TEST_F(EconomyTest, FreeGunEveryTwentySecondsOnlyWithRoomAndAfterTheTutorial) {
  struct Case {
    bool tutorialDone;
    std::vector<int> board;
    int guns;  // guns on the board after 20.2 s
  };
  const std::vector<int> full = {0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1};
  const Case cases[] = {
      {true, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 2},
      {false, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 1},
      {true, full, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guns);
    FreshSave().HaveComputeEnterGame = c.tutorialDone;
    save().SpaceUseList = c.board;
    StartDemo();
    rt.StepSeconds(19.8);
    EXPECT_EQ(OccupiedCount(), c.guns == 2 ? 1 : c.guns);
    rt.StepSeconds(0.4);
    EXPECT_EQ(OccupiedCount(), c.guns);
    EXPECT_EQ(controller->freeNum, 0);
    EXPECT_LT(controller->FreeGiftTime, 1.0f);  // reset in every case
  }
}

TEST_F(EconomyTest, BigBoxWaitsForAVideoThenComesAtOnce) {
  FreshSave().HaveComputeEnterGame = true;
  save().PlayerLevel = 3;
  save().MaxGunLevel = 3;
  StartDemo();
  rt.StepSeconds(50);  // free guns come meanwhile; the box does not
  const int before = OccupiedCount();
  EXPECT_EQ(controller->freeBigNum, 0);
  EXPECT_FALSE(controller->gunBig1);
  video = true;
  rt.StepSeconds(0.2);
  EXPECT_EQ(OccupiedCount(), before + 1);
  EXPECT_EQ(controller->freeBigNum, 0);
  // The box holds at most the highest level reached.
  for (int id : Board()) EXPECT_LT(id, save().MaxGunLevel);
}

TEST_F(EconomyTest, TablesAndPicturesStayReadableAfterDemoUnloads) {
  FreshSave();
  StartDemo();
  controller->TotalMoney = 42;
  ComposeGameController* live = controller;
  engine::Scenes::Load("SimpleMain1");
  rt.StepFrames(2);
  ComposeGameController* kept = ComposeGameController::Instance();
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, live);
  EXPECT_EQ(kept->gunPropertyDatas.size(), 40u);
  EXPECT_EQ(kept->Sprite_Gun.size(), 40u);
  EXPECT_EQ(kept->TotalMoney, 42);
  EXPECT_EQ(kept->FreshRevenue(), ComposeGameController::GetDouble(kept->gunPropertyDatas[0].profitPerSecond));
  const double coins = save().CoinsNum;
  rt.StepSeconds(4);  // no scene of its own: it ticks nothing and nothing breaks
  EXPECT_EQ(save().CoinsNum, coins);

  // The next home scene answers with its own controller.
  StartDemo();
  EXPECT_EQ(ComposeGameController::Instance(), controller);
}

TEST_F(EconomyTest, PooledEffectsGoUnderTheParticleLayerEachTimeAndReturnToThePool) {
  FreshSave();
  StartDemo();
  EXPECT_EQ(controller->CloneParToPlay("合成特效", nullptr, 2, {}), nullptr);  // no pool yet
  engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
  // The screen is drawn at half size (a window smaller than the reference screen).
  engine::Entity* screen = engine::Entity::Create("Screen");
  screen->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  engine::Entity* layer = engine::Entity::Create("ParticlePool", &screen->transform());
  controller->ParticlePool = layer;
  engine::Entity* effect = engine::Entity::Create("Effect", &screen->transform());
  effect->transform().SetLocalScale({2, 2, 1});
  effect->Add<engine::ParticleSystem>();
  effect->SetActive(false);

  EXPECT_EQ(controller->CloneParToPlay("合成特效", nullptr, 2, {}), nullptr);
  engine::Entity* first = nullptr;
  for (const engine::Vector3& at : {engine::Vector3{10, 20, 0}, engine::Vector3{-30, 5, 0}}) {
    engine::ParticleSystem* particles = controller->CloneParToPlay("合成特效", effect, 2, at);
    ASSERT_NE(particles, nullptr);
    engine::Entity& copy = particles->entity();
    if (!first) first = &copy;
    EXPECT_EQ(&copy, first);  // the second time the collected copy is reused
    EXPECT_NE(&copy, effect);
    EXPECT_TRUE(copy.activeSelf());
    // Also a reused copy, which its collect left at the scene root.
    ASSERT_NE(copy.transform().parent(), nullptr);
    EXPECT_EQ(&copy.transform().parent()->entity(), layer);
    EXPECT_EQ(copy.transform().position(), at);
    EXPECT_EQ(copy.transform().lossyScale(), effect->transform().lossyScale());  // drawn at the effect's size
    rt.StepSeconds(1.9);
    EXPECT_TRUE(copy.activeSelf());
    rt.StepSeconds(0.2);
    EXPECT_FALSE(copy.activeSelf());  // back in the pool after its lifetime
    EXPECT_EQ(copy.transform().parent(), nullptr);
  }
  EXPECT_EQ(ObjectPool::Instance()->ObjectsOf("合成特效").size(), 1u);
}

}  // namespace
