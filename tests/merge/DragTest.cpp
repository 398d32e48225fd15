// Drop rules of a board gun, as a table, and the merge's wait, stamina, experience and gate.
#include <string>
#include <vector>

#include "tests/merge/HomeWorld.h"

namespace home_test {
namespace {

// Drops a board gun by calling CheckAndExecute on it with the target's entity, so no pointer
// movement is involved. DropRule runs once per table row: it writes the save, starts the home
// scene from it, drops, steps the clock past the merge wait and compares board, coins, selection
// and stamina. The DragFlow tests then look inside that wait, at the guide's steps and at the sale
// price. The save has to be filled before StartDemo, because the guns on the board are made from
// it there.
enum class Target { Self, Space, Gun, Recycle, CarBg };

struct DropCase {
  const char* name;
  // Entries are gun IDs, which count from 0, so ID 2 is a level-3 gun; -1 is an empty space.
  std::vector<int> board;  // head of SpaceUseList
  int from;                // space of the dragged gun
  Target target;
  // Read only for Space and Gun; the other targets leave it at 0.
  int at;  // space index for Space / Gun
  bool guideDone;
  int stamina;
  std::vector<int> after;  // head of SpaceUseList 0.35 s later
  double coinsGained;      // in units of the dragged gun's table price
  // Counts from 1, unlike the board's IDs: dropping ID 5 on the car background selects 6.
  int selectGun;           // -1: unchanged
  int staminaAfter;
};

class DragTest : public HomeWorld, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DragTest, DropRule) {
  const DropCase& c = GetParam();
  FreshSave(c.guideDone).SpaceUseList = List(c.board);
  // Already at the top, so no merge here can raise the record and change SelectGun along with it.
  save().MaxGunLevel = 40;
  // No row selects 7, so an unwanted change of selection always shows.
  save().SelectGun = 7;
  save().CoinsNum = 100;
  TiliManager::SetTili(c.stamina);
  StartDemo();
  Draggable* gun = GunOn(c.from);
  ASSERT_NE(gun, nullptr);
  // Read before the drop, since a sale takes the gun off the board.
  const double price = Row(gun->ID, &GunPropertyData::planePrice);
  engine::Entity* target = nullptr;
  switch (c.target) {
    case Target::Self:
      target = &gun->entity();
      break;
    case Target::Space:
      target = &Space(c.at)->entity();
      break;
    case Target::Gun:
      target = &GunOn(c.at)->entity();
      break;
    case Target::Recycle:
      target = recycle;
      break;
    case Target::CarBg:
      target = carBg;
      break;
  }
  gun->CheckAndExecute(target);
  // Just past the 0.3 s a merge waits before it changes the board.
  rt.StepSeconds(0.35);
  EXPECT_EQ(Board(), List(c.after));
  EXPECT_DOUBLE_EQ(save().CoinsNum, 100 + c.coinsGained * price);
  EXPECT_EQ(save().SelectGun, c.selectGun < 0 ? 7 : c.selectGun);
  EXPECT_EQ(TiliManager::tili(), c.staminaAfter);
  // Every gun left on the board stands where the save says.
  for (int i = 0; i < 12; ++i) {
    Draggable* on = GunOn(i);
    EXPECT_EQ(on ? on->ID : -1, Board()[static_cast<size_t>(i)]) << "space " << i;
    // Not every index need have a space object, so the occupied flag is compared only where one
    // exists.
    if (auto* slot = Space(i) ? Space(i)->entity().Get<DroppableSpace>() : nullptr) {
      EXPECT_EQ(slot->isOccupied, Board()[static_cast<size_t>(i)] != -1) << "space " << i;
    }
  }
}

// A merge keeps the target's space and adds one to the ID: {38, 38} dragged from space 1 to 0
// gives {39, -1}. Stamina drops by one only when the merge goes ahead, so refused merges, swaps
// and sales keep it. ID 39 is the last gun, hence no merge for {39, 39}.
INSTANTIATE_TEST_SUITE_P(
    Rules, DragTest,
    ::testing::Values(DropCase{"Self", {3, -1}, 0, Target::Self, 0, true, 50, {3, -1}, 0, -1, 50},
                      DropCase{"FreeSpace", {3, -1, 5}, 0, Target::Space, 1, true, 50, {-1, 3, 5}, 0, -1, 50},
                      DropCase{"OccupiedSpace", {3, 5}, 0, Target::Space, 1, true, 50, {3, 5}, 0, -1, 50},
                      DropCase{"EqualGun", {2, 2}, 0, Target::Gun, 1, true, 50, {-1, 3}, 0, -1, 49},
                      DropCase{"EqualGunWithoutStamina", {2, 2}, 0, Target::Gun, 1, true, 0, {2, 2}, 0, -1, 0},
                      DropCase{"Level40", {39, 39}, 0, Target::Gun, 1, true, 50, {39, 39}, 0, -1, 50},
                      DropCase{"Level39MakesLevel40", {38, 38}, 1, Target::Gun, 0, true, 50, {39, -1}, 0, -1, 49},
                      DropCase{"OtherGunSwaps", {3, -1, 6}, 0, Target::Gun, 2, true, 50, {6, -1, 3}, 0, -1, 50},
                      DropCase{"Sell", {4, 1}, 0, Target::Recycle, 0, true, 50, {-1, 1}, 0.5, -1, 50},
                      DropCase{"SellBeforeGuideEnds", {4, 1}, 0, Target::Recycle, 0, false, 50, {4, 1}, 0, -1, 50},
                      DropCase{"CarBgSelects", {-1, 5}, 1, Target::CarBg, 0, true, 50, {-1, 5}, 0, 6, 50},
                      DropCase{"CarBgBeforeGuideEnds", {-1, 5}, 1, Target::CarBg, 0, false, 50, {-1, 5}, 0, -1, 50}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

using DragFlow = HomeWorld;

// Two guns of ID 2 make ID 3, which is level 4 and beats the record of 3, so both MaxGunLevel and
// SelectGun become 4. Stamina is paid at the drop, the board changes only after the wait.
TEST_F(DragFlow, MergeWaitsThreeTenthsWithTheClickGateShutThenPaysExperienceAndRaisesTheRecord) {
  FreshSave().SpaceUseList = List({2, 2});
  save().MaxGunLevel = 3;
  save().PlayerExp = 0;
  StartDemo();
  GameManager* gm = GameManager::Instance();
  ASSERT_TRUE(gm->isCanClick);
  Draggable* dragged = GunOn(0);
  Draggable* target = GunOn(1);
  dragged->CheckAndExecute(&target->entity());
  EXPECT_TRUE(target->isLevelUp);
  EXPECT_FALSE(gm->isCanClick);
  EXPECT_EQ(TiliManager::tili(), 49);
  // The target refuses a second drop while it waits.
  rt.StepSeconds(0.25);
  EXPECT_EQ(Board(), List({2, 2}));
  EXPECT_EQ(GunOn(1), target);
  rt.StepSeconds(0.1);
  EXPECT_EQ(Board(), List({-1, 3}));
  EXPECT_TRUE(gm->isCanClick);
  EXPECT_EQ(save().MaxGunLevel, 4);
  EXPECT_EQ(save().SelectGun, 4);
  // Experience of the merged pair's row (two level-3 guns: row 2).
  rt.StepSeconds(1);
  // Row 2 belongs to the guns used up, not to the new one. The sum matches only while it stays
  // below the level-up threshold, as a level-up takes its cost off PlayerExp.
  EXPECT_EQ(save().PlayerExp, std::stoi(controller->gunPropertyDatas[2].mergeExp));
}

TEST_F(DragFlow, TheMergeTargetTakesNoDropWhileItWaits) {
  FreshSave().SpaceUseList = List({2, 2, 2, 4});
  StartDemo();
  Draggable* first = GunOn(0);
  Draggable* target = GunOn(1);
  Draggable* third = GunOn(2);
  first->CheckAndExecute(&target->entity());
  // Equal to the target, so it would merge if the target were not already waiting.
  third->CheckAndExecute(&target->entity());
  GunOn(3)->CheckAndExecute(&target->entity());  // no swap with a gun being merged into
  rt.StepSeconds(0.35);
  EXPECT_EQ(Board(), List({-1, 3, 2, 4}));
  // One point for the first merge; the two refused drops cost nothing.
  EXPECT_EQ(TiliManager::tili(), 49);
}

TEST_F(DragFlow, GuideStepOneRefusesEveryDragStepTwoMergeAdvancesTheGuide) {
  FreshSave(false).SpaceUseList = List({0, 0});
  save().NowStep = 1;
  StartDemo();
  GunOn(0)->CheckAndExecute(&GunOn(1)->entity());
  // Waits as long as a merge would take, so that a late one would be noticed.
  rt.StepSeconds(0.35);
  EXPECT_EQ(Board(), List({0, 0}));
  save().NowStep = 2;
  GunOn(0)->CheckAndExecute(&GunOn(1)->entity());
  // The guide moves on at the drop itself, before the wait is over.
  EXPECT_EQ(save().NowStep, 3);
  rt.StepSeconds(0.35);
  EXPECT_EQ(Board(), List({-1, 1}));
}

// The factor in BeiList raises the buying price of gun 4, here to 7.5 times the table's; the sale
// must ignore it and pay half of planePrice.
TEST_F(DragFlow, SellingPaysHalfTheTablePriceHoweverOftenTheGunWasBought) {
  FreshSave().SpaceUseList = List({4});
  save().CoinsNum = 0;
  StartDemo();
  (*save().BeiList)[4] = 7.5;
  GunOn(0)->CheckAndExecute(recycle);
  rt.StepFrames(1);
  EXPECT_DOUBLE_EQ(save().CoinsNum, Row(4, &GunPropertyData::planePrice) * 0.5);
  EXPECT_TRUE(bows->Guns().empty());
}

}  // namespace
}  // namespace home_test
