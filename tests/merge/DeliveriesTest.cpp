// Gun deliveries on the stepped world: reward guns wait for room and stay owed in the save,
// queued guns go first in code-1 boxes, a free gun waits behind reward guns, the big box's level,
// the row draw, and the one air-drop countdown.
#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

class DeliveriesTest : public BoardWorld {
 protected:
  static inline std::vector<std::pair<int, int>>* items = nullptr;  // AddItem (id, box code) in order
  static inline int* airDrops = nullptr;
  std::vector<std::pair<int, int>> delivered;
  int openAirDrop = 0;
  bool recording_ = false;

  void SetUp() override {
    BoardWorld::SetUp();
    items = &delivered;
    airDrops = &openAirDrop;
  }

  // Listeners go on after the scene's, so the board has placed the gun when one is recorded.
  void Record() {
    if (recording_) return;
    recording_ = true;
    ComEventCenter::AddListener(ComEventTypeEnum::AddItem,
                                CallBack<int, int>(+[](int id, int box) { items->emplace_back(id, box); }));
    ComEventCenter::AddListener(ComEventTypeEnum::OpenAirDrop, CallBack<>(+[] { ++*airDrops; }));
  }

  // A save at player level 9 (twelve spaces) with the board given.
  void Start(std::vector<int> board) {
    FreshSave().PlayerLevel = 9;
    save().MaxGunLevel = 6;
    board.resize(12, -1);
    save().SpaceUseList = board;
    StartDemo();
    Record();
  }

  // Takes the gun off one taken space, as a sale would.
  void FreeOneSpace() {
    Draggable* gun = bows->Guns().front();
    gun->spaceTrans->entity().Get<DroppableSpace>()->isOccupied = false;
    engine::Destroy(&gun->entity());
    rt.StepFrames(1);
  }

  // Every air-drop row gives `level` for sure.
  void AirDropRowsGive(int level) {
    for (auto& row : controller->AirDropPool->airDropDatas) {
      row.randomLevel1 = level;
      row.randomLevel2 = level;
    }
  }
};

TEST_F(DeliveriesTest, RewardGunsWaitForRoomAndStayOwedInTheSave) {
  Start(std::vector<int>(11, 0));  // one free space
  save().NeedSendGunNum = 3;
  controller->Add4Guns(3);
  rt.StepSeconds(0.2);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].second, 3);
  EXPECT_EQ(OccupiedCount(), 12);
  // Full board: the next two stay owed, in the save, however long it takes.
  rt.StepSeconds(30);
  EXPECT_EQ(delivered.size(), 1u);
  EXPECT_EQ(save().NeedSendGunNum, 2);
  EXPECT_TRUE(controller->gun4);
  FreeOneSpace();
  rt.StepSeconds(0.2);
  EXPECT_EQ(delivered.size(), 2u);
  EXPECT_EQ(save().NeedSendGunNum, 1);
  FreeOneSpace();
  rt.StepSeconds(0.2);
  EXPECT_EQ(delivered.size(), 3u);
  EXPECT_EQ(save().NeedSendGunNum, 0);
  EXPECT_FALSE(controller->gun4);
  EXPECT_EQ(OccupiedCount(), 12);
}

TEST_F(DeliveriesTest, QueuedGunsComeFirstAndTheirRunKeepsBoxCodeOne) {
  Start({0});
  save().ExtraGuns = std::vector<int>{7, 4};
  save().NeedSendGunNum = 1;
  controller->Add4Guns(3);
  controller->Add4Guns(3);  // a second call while the run waits starts no second run
  rt.StepSeconds(1);
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[0], std::make_pair(7, 1));
  EXPECT_EQ(delivered[1], std::make_pair(4, 1));
  EXPECT_EQ(delivered[2].second, 1);
  EXPECT_TRUE(save().ExtraGuns->empty());
  EXPECT_EQ(save().NeedSendGunNum, 0);
  EXPECT_EQ(OccupiedCount(), 4);
}

TEST_F(DeliveriesTest, AFreeGunWaitsBehindTheRewardGuns) {
  Start({0});
  save().NeedSendGunNum = 3;
  controller->Add4Guns(3);
  controller->freeNum = 1;
  controller->AddFreeGuns();
  rt.StepSeconds(1);
  ASSERT_EQ(delivered.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(delivered[static_cast<size_t>(i)].second, 3);
  EXPECT_EQ(delivered[3].second, 2);
  EXPECT_FALSE(controller->gun1);
}

TEST_F(DeliveriesTest, TheBigBoxHoldsOneLevelAboveTheRewardGunCappedAtTheHighest) {
  struct Case {
    int rowLevel, rewardId, bigBoxId;
  };
  const Case cases[] = {{3, 2, 3}, {5, 4, 5}, {6, 5, 5}};  // MaxGunLevel 6: ids up to 5
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowLevel);
    delivered.clear();
    Start({0});
    AirDropRowsGive(c.rowLevel);
    save().NeedSendGunNum = 1;
    controller->Add4Guns(3);
    rt.StepSeconds(0.2);
    controller->AddOneBigBox();
    rt.StepSeconds(0.2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0], std::make_pair(c.rewardId, 3));
    EXPECT_EQ(delivered[1], std::make_pair(c.bigBoxId, 4));
  }
}

TEST_F(DeliveriesTest, ARowWeightIsTheChanceOfItsFirstLevel) {
  int first = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) first += ComposeGameController::ChooseLevel(0.3f, 1, 2) == 1 ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(first) / draws, 0.3, 0.03);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ComposeGameController::ChooseLevel(0.0f, 1, 2), 2);
}

TEST_F(DeliveriesTest, TheAirDropComesFromLevelFiveOnAfterSixtySecondsWithAVideo) {
  FreshSave().PlayerLevel = 4;
  StartDemo();
  Record();
  video = true;
  rt.StepSeconds(70);
  EXPECT_EQ(openAirDrop, 0);
  EXPECT_EQ(controller->FreshAirDropTime, 60.0f);
  save().PlayerLevel = 5;
  rt.StepSeconds(30);
  EXPECT_EQ(openAirDrop, 0);
  // Started again while counting: still one countdown, one second a second.
  const float before = controller->FreshAirDropTime;
  controller->OutWaitToAirDrop();
  controller->OutWaitToAirDrop();
  rt.StepSeconds(10);
  EXPECT_GE(before - controller->FreshAirDropTime, 10.0f);
  EXPECT_LE(before - controller->FreshAirDropTime, 13.0f);
  rt.StepSeconds(controller->FreshAirDropTime - 1.5f);
  EXPECT_EQ(openAirDrop, 0);
  rt.StepSeconds(2.5);
  EXPECT_EQ(openAirDrop, 1);
  rt.StepSeconds(30);
  EXPECT_EQ(openAirDrop, 1);  // the countdown ended with the flight
}

TEST_F(DeliveriesTest, WithoutAVideoTheAirDropWaitsAtZero) {
  FreshSave().PlayerLevel = 5;
  StartDemo();
  Record();
  rt.StepSeconds(75);
  EXPECT_EQ(openAirDrop, 0);
  EXPECT_EQ(controller->FreshAirDropTime, 0.0f);
  video = true;
  rt.StepSeconds(1.1);
  EXPECT_EQ(openAirDrop, 1);
}

}  // namespace
