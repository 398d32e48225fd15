// The speed and income boosts on their one-second steps of game time: granted as the panels grant
// them, counting down, stopping, resuming from the save in the next home scene.
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

class BoostsTest : public BoardWorld {
 protected:
  static inline std::vector<bool>* shakes = nullptr;
  std::vector<bool> coinShakes;

  void SetUp() override {
    BoardWorld::SetUp();
    shakes = &coinShakes;
  }
  void RecordShakes() {
    ComEventCenter::AddListener(ComEventTypeEnum::CoinShake, CallBack<bool>(+[](bool on) { shakes->push_back(on); }));
  }
  // What the speed panel and the lucky wheel do.
  void GrantSpeed(float seconds) {
    save().LastSpeedTime += seconds;
    controller->ChangeSpeed(2);
    controller->StartSpeedTime();
  }
  // What the air-drop panel and the lucky wheel do.
  void GrantIncome() {
    save().LastIncomeTime += 60;
    if (!save().isInWheelIncome) {
      save().isInWheelIncome = true;
      save().income += 4;
    }
    controller->StartIncomeTime();
  }
};

TEST_F(BoostsTest, ASpeedBoostOf150SecondsEndsAfter149) {
  FreshSave();
  StartDemo();
  GrantSpeed(150);
  EXPECT_EQ(save().speed, 2.0f);
  EXPECT_EQ(save().LastSpeedTime, 149.0f);  // the first step takes a second at once
  rt.StepSeconds(100.05);
  EXPECT_EQ(save().LastSpeedTime, 49.0f);
  rt.StepSeconds(48.9);
  EXPECT_EQ(save().speed, 2.0f);
  rt.StepSeconds(0.2);
  EXPECT_EQ(save().speed, 1.0f);
  EXPECT_EQ(save().LastSpeedTime, 0.0f);
  rt.StepSeconds(10);
  EXPECT_EQ(save().LastSpeedTime, 0.0f);  // stopped, never below zero
}

TEST_F(BoostsTest, TheSpeedBoostNeverChangesTheRevenueFigure) {
  FreshSave().SpaceUseList = std::vector<int>{3, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  StartDemo();
  const double plain = controller->FreshRevenue();
  const float minute = controller->GetTimeMoney(60);
  GrantSpeed(150);
  EXPECT_EQ(controller->FreshRevenue(), plain);
  EXPECT_EQ(controller->GetTimeMoney(60), minute);
}

TEST_F(BoostsTest, TheIncomeBoostGrantedTwiceAddsTimeButTheMultiplierOnce) {
  FreshSave();
  StartDemo();
  RecordShakes();
  engine::Entity* rain = engine::Entity::Create("DropCoinsParticle");
  rain->SetActive(false);
  controller->DropCoinsParticle = rain;
  GrantIncome();
  GrantIncome();
  EXPECT_TRUE(rain->activeSelf());
  EXPECT_EQ(save().income, 5.0f);
  EXPECT_EQ(save().LastIncomeTime, 118.0f);  // each start takes a second at once
  rt.StepSeconds(0.2);
  ASSERT_FALSE(coinShakes.empty());
  EXPECT_TRUE(coinShakes.back());  // the coin rain runs
  rt.StepSeconds(117.5);
  EXPECT_EQ(save().income, 5.0f);
  rt.StepSeconds(1);
  EXPECT_EQ(save().income, 1.0f);
  EXPECT_FALSE(save().isInWheelIncome);
  EXPECT_EQ(save().LastIncomeTime, 0.0f);
  rt.StepSeconds(0.2);
  EXPECT_FALSE(coinShakes.back());  // and stops with the boost
  EXPECT_FALSE(rain->activeSelf());
  rt.StepSeconds(5);
  EXPECT_EQ(save().income, 1.0f);  // taken off once only
}

TEST_F(BoostsTest, BoostSecondsCountOnlyInTheHomeSceneAndResumeFromTheSave) {
  FreshSave();
  StartDemo();
  GrantSpeed(150);
  GrantIncome();
  rt.StepSeconds(20.05);
  const float speedLeft = save().LastSpeedTime;
  const float incomeLeft = save().LastIncomeTime;
  EXPECT_EQ(speedLeft, 129.0f);
  EXPECT_EQ(incomeLeft, 39.0f);
  engine::Scenes::Load("SimpleMain1");
  rt.StepSeconds(30);
  EXPECT_EQ(save().LastSpeedTime, speedLeft);
  EXPECT_EQ(save().LastIncomeTime, incomeLeft);
  EXPECT_EQ(save().income, 5.0f);
  StartDemo();
  EXPECT_EQ(save().speed, 2.0f);
  EXPECT_EQ(save().LastSpeedTime, speedLeft - 1);
  EXPECT_EQ(save().LastIncomeTime, incomeLeft - 1);
  rt.StepSeconds(40);
  EXPECT_EQ(save().income, 1.0f);
  EXPECT_EQ(save().speed, 2.0f);
  rt.StepSeconds(90);
  EXPECT_EQ(save().speed, 1.0f);
}

}  // namespace
