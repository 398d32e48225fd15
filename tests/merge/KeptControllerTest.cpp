// The controller kept after "demo" unloads, as the shooting scenes use it: every call is safe,
// reads the home scene's figures, and starts nothing of its own.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

class KeptControllerTest : public BoardWorld {
 protected:
  ComposeGameController* live = nullptr;

  // Home, then a shooting scene; returns the controller that answers there.
  ComposeGameController* LeaveHome() {
    FreshSave();
    StartDemo();
    controller->TotalMoney = 42;
    live = controller;
    engine::Scenes::Load("SimpleMain1");
    rt.StepFrames(2);
    return ComposeGameController::Instance();
  }
};

TEST_F(KeptControllerTest, HasAnInactiveEntityOfItsOwnKeptAcrossScenes) {
  ComposeGameController* kept = LeaveHome();
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, live);
  ASSERT_TRUE(kept->hasEntity());
  EXPECT_FALSE(kept->entity().activeInHierarchy());
  EXPECT_FALSE(kept->isActiveAndEnabled());
  EXPECT_EQ(kept->transform().parent(), nullptr);
  EXPECT_EQ(kept->name(), "ComposeGameController (kept)");
  EXPECT_EQ(kept->entity().Get<ComposeGameController>(), kept);
  // Another scene change keeps the same copy.
  engine::Scenes::Load("empty");
  rt.StepFrames(2);
  EXPECT_EQ(ComposeGameController::Instance(), kept);
  // The next home scene answers with its own controller and the copy goes.
  engine::Ref<ComposeGameController> old = kept;
  StartDemo();
  EXPECT_EQ(ComposeGameController::Instance(), controller);
  EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(KeptControllerTest, AnswersWithTheHomeScenesTablesPicturesAndIncome) {
  ComposeGameController* kept = LeaveHome();
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->gunPropertyDatas.size(), 40u);
  EXPECT_EQ(kept->Sprite_Gun.size(), 40u);  // one entry a gun id, as the home scene loaded them
  EXPECT_EQ(kept->TotalMoney, 42);
  EXPECT_FALSE(kept->playerLevelsInfo.empty());
  EXPECT_FALSE(kept->card1List.empty());
  for (const auto* pool :
       std::vector<const void*>{kept->SignInPool.get(), kept->AirDropPool.get(), kept->QuickBuyPool.get(),
                                kept->TimeItemPool.get(), kept->LuckyWheelPool.get(), kept->AchievementPool.get(),
                                kept->DailyMissionPool.get(), kept->OfflineIncomePool.get()})
    EXPECT_NE(pool, nullptr);
  EXPECT_EQ(kept->FreshRevenue(), ComposeGameController::GetDouble(kept->gunPropertyDatas[0].profitPerSecond));
  EXPECT_FLOAT_EQ(kept->GetTimeMoney(10), static_cast<float>(kept->FreshRevenue()) * 10);
  EXPECT_EQ(kept->GetCoinPrice(0), ComposeGameController::GetDouble(kept->gunPropertyDatas[0].planePrice));
  EXPECT_EQ(kept->GetCoinPrice(-1), 0);
  EXPECT_EQ(kept->GetCoinPrice(40), 0);
  // What pointed into the home scene reads as gone.
  EXPECT_EQ(kept->spacesManager.Get(), nullptr);
  EXPECT_EQ(kept->bowsManager.Get(), nullptr);
  EXPECT_EQ(kept->recyleButtonImage.Get(), nullptr);
}

// A run that starts in a level has had no home scene: the copy is made from the save and the
// tables, with the same tables and income figure the home scene's controller would have.
TEST_F(KeptControllerTest, ALevelStartedWithoutTheHomeSceneGetsACopyMadeFromTheTables) {
  FreshSave().SpaceUseList = std::vector<int>{2, 5, -1, 3};
  save().Card1Level = 2;
  engine::Scenes::Load("SimpleMain1");
  rt.StepFrames(2);
  ASSERT_EQ(ComposeGameController::Instance(), nullptr);
  ComposeGameController::KeepFromTables();
  ComposeGameController* made = ComposeGameController::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->entity().activeInHierarchy()) << "it runs nothing of the home scene's";
  ASSERT_EQ(made->gunPropertyDatas.size(), 40u);
  EXPECT_EQ(made->Sprite_Gun.size(), 40u);
  EXPECT_EQ(Board().size(), 12u) << "the board's list filled as the home scene fills it";
  const double revenue = made->FreshRevenue();
  EXPECT_GT(revenue, 0);
  ComposeGameController::KeepFromTables();
  EXPECT_EQ(ComposeGameController::Instance(), made) << "one copy";

  // The home scene's own controller reads the same figure, and the copy goes.
  engine::Ref<ComposeGameController> old = made;
  StartDemo();
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(ComposeGameController::Instance(), controller);
  EXPECT_DOUBLE_EQ(controller->FreshRevenue(), revenue);
  // Leaving it again keeps the home scene's copy; a later level makes none of its own.
  ComposeGameController* kept = LeaveHome();
  ComposeGameController::KeepFromTables();
  EXPECT_EQ(ComposeGameController::Instance(), kept);
}

TEST_F(KeptControllerTest, CurrenciesExperienceAndPricesGoToTheSave) {
  ComposeGameController* kept = LeaveHome();
  ASSERT_NE(kept, nullptr);
  const double coins = save().CoinsNum;
  kept->AddCoins(500);
  EXPECT_EQ(save().CoinsNum, coins + 500);
  const int diamonds = save().DiamondNum;
  kept->AddDiamond(7);
  EXPECT_EQ(save().DiamondNum, diamonds + 7);
  const int exp = save().PlayerExp;
  kept->AddExp(1);
  EXPECT_EQ(save().PlayerExp, exp + 1);
  const double bei = (*save().BeiList)[2];
  kept->RaiseCoinPrice(2);
  EXPECT_GT((*save().BeiList)[2], bei);
  kept->ChangeSpeed(2);
  EXPECT_EQ(save().speed, 2);
}

TEST_F(KeptControllerTest, RoutinesTimersAndDeliveriesStartNothing) {
  const ExpectFaults declared{"StartRoutine: ComposeGameController (kept) (ComposeGameController) is "};
  ComposeGameController* kept = LeaveHome();
  ASSERT_NE(kept, nullptr);
  struct Case {
    const char* what;
    std::function<void(ComposeGameController&)> call;
    size_t errors;  // the engine refuses a routine or timer on an inactive entity with one line
  };
  bool ran = false;
  const std::vector<Case> cases = {
      {"StartRoutine",
       [&](ComposeGameController& c) {
         EXPECT_FALSE(c.StartRoutine([&]() -> engine::Routine {
                         ran = true;
                         co_return;
                       }).running());
       },
       1},
      {"StartIncomeTime", [](ComposeGameController& c) { c.StartIncomeTime(); }, 0},
      {"StartSpeedTime", [](ComposeGameController& c) { c.StartSpeedTime(); }, 0},
      {"AddFreeGuns",
       [](ComposeGameController& c) {
         c.freeNum = 1;
         c.AddFreeGuns();
       },
       0},
      {"Add4Guns", [](ComposeGameController& c) { c.Add4Guns(1); }, 0},
      {"OutWaitToAirDrop", [](ComposeGameController& c) { c.OutWaitToAirDrop(); }, 0},
      {"PlayDropJinbi", [](ComposeGameController& c) { c.PlayDropJinbi(true); }, 0},
      {"StopIncomeTime", [](ComposeGameController& c) { c.StopIncomeTime(); }, 0},
      {"CloneParToPlay",
       [](ComposeGameController& c) {
         EXPECT_EQ(c.CloneParToPlay("合成特效", c.ComposeParticle.Get(), 2, {}), nullptr);
       },
       0},
  };
  const std::vector<int> board = Board();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    const size_t running = engine::RoutineScheduler::Get().RunningCount();
    c.call(*kept);
    EXPECT_EQ(engine::RoutineScheduler::Get().RunningCount(), running);
    rt.StepSeconds(3);
    EXPECT_EQ(log.CountErrors(), c.errors) << ::testing::PrintToString(log.Errors());
  }
  EXPECT_FALSE(ran);
  EXPECT_EQ(Board(), board);  // no gun was delivered to a board that is not there
}

}  // namespace
