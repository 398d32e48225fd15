// The free-move scene's two tester switches: the typed gun index equips that gun on the shooting
// player (other text and indexes outside the table change nothing), and the gun rack shows one
// model of its row, first among its siblings.
#include <gtest/gtest.h>

#include "content/scenes/FreeMoveScene.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/TextField.h"
#include "shooting/play/ChangeGun.h"
#include "shooting/play/ChangeGunManager.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

class TesterSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Scenes::Load(content::free_move::kScene);
    w.Frames(20);
    player = Player::_instance.Get();
    ASSERT_NE(player, nullptr);
  }
  World w;
  Player* player = nullptr;
};

TEST_F(TesterSwitches, TheTypedIndexEquipsThatGunAndOtherTextChangesNothing) {
  // The indexes outside the table ("-1", "400").
  const ExpectFaults provoked{"no resourceID for gun level 0;", "no resourceID for gun level 401;"};
  auto* field = engine::FindFirst<ChangeGun>();
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->entity().Get<engine::ui::TextField>(), nullptr);
  const auto first = player->GunUsing;
  field->ChengeGun("4");
  ASSERT_NE(player->GunUsing, first) << "gun index 4 built";
  const auto fourth = player->GunUsing;
  for (const char* typed : {"", "abc", "4x", "-1", "400"}) {
    field->ChengeGun(typed);
    EXPECT_EQ(player->GunUsing, fourth) << '"' << typed << '"';
  }
  // The field's end of editing reaches it.
  field->entity().Get<engine::ui::TextField>()->onEndEdit().Invoke("2");
  EXPECT_NE(player->GunUsing, fourth);
}

TEST_F(TesterSwitches, TheRackShowsOneModelOfItsRowFirst) {
  auto* rack = engine::FindFirst<ChangeGunManager>();
  ASSERT_NE(rack, nullptr);
  engine::Transform* row = rack->gunsParent.Get();
  ASSERT_TRUE(row && row->childCount() == 3);
  engine::Entity* third = &row->GetChild(2)->entity();
  rack->ChangeGun(third);
  EXPECT_EQ(row->GetChild(0), &third->transform());
  for (size_t i = 0; i < row->childCount(); ++i) EXPECT_EQ(row->GetChild(i)->entity().activeSelf(), i == 0) << i;
  engine::Entity* stranger = engine::Entity::Create("Stranger");
  const ExpectFaults provoked{"ChangeGunManager: the gun to show is not one of its row"};
  rack->ChangeGun(stranger);
  EXPECT_TRUE(third->activeSelf()) << "a model not of the row is not shown";
}

}  // namespace
