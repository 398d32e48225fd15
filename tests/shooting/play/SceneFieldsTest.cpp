// The shooting screen and the player list their scene-set fields once: the list binds them from
// the level as the game builds it, and names each one left unset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Wiring.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/SelectDropDown.h"
#include "shooting/play/PlayerGunsSound.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

std::vector<std::string> Missing(const engine::Component& c) {
  engine::Wiring wiring;
  c.ListWiring(wiring);
  return wiring.missing();
}

bool Lists(const std::vector<std::string>& fields, const std::string& field) {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

TEST(SceneFields, AScreenAndAPlayerLeftUnbuiltMissEachKindOfField) {
  const ShootingUI screen;
  const std::vector<std::string> unsetScreen = Missing(screen);
  // Texts, sliders, images, transforms, entities, the drop-down, the toggle and both lists.
  for (const char* field : {"scoreText", "diamondCountText", "HasPassedSlider", "LevelPassed", "_PlayerHpGrid",
                            "_TrTotalCombo", "bossBg", "_ArenaTip", "selectSuperGuns", "settingButton",
                            "PlayerBloodImage", "bullets", "vibrateOff"})
    EXPECT_TRUE(Lists(unsetScreen, field)) << field;
  const Player player;
  const std::vector<std::string> unsetPlayer = Missing(player);
  for (const char* field : {"bulletPrefab", "bulletHitPrefab_Low", "uiCanvas", "select_InFightPrefab", "bowsPool",
                            "particleObjs", "_TouchImage", "gunLocation"})
    EXPECT_TRUE(Lists(unsetPlayer, field)) << field;
}

TEST(SceneFields, TheLevelsScreenAndPlayerHaveEveryFieldBoundToWhatWasBuiltForIt) {
  World w;
  Player* player = w.Load();
  ASSERT_NE(player, nullptr);
  ShootingUI* screen = player->ShootUI.Get();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Missing(*player), std::vector<std::string>{});
  EXPECT_EQ(Missing(*screen), std::vector<std::string>{});

  // The player's rows are bound before the scene equips the gun location with its sounds.
  ASSERT_TRUE(player->gunLocation);
  EXPECT_EQ(&player->gunLocation->parent()->entity(), &player->entity());
  EXPECT_NE(player->gunLocation->entity().Get<PlayerGunsSound>(), nullptr);
  EXPECT_EQ(player->particleObjs->name(), "WinParticles");

  // The screen's fields are the widgets of its own copy, each at its row.
  const engine::Transform& root = screen->transform();
  EXPECT_EQ(screen->diamondCountText.Get(), root.Child("DiamondParent/Count")->entity().Get<engine::ui::Text>());
  EXPECT_EQ(screen->_TopHp.Get(), root.Child("TargetHpBG/TopHp")->entity().Get<engine::ui::Slider>());
  EXPECT_EQ(screen->vibrateOff.Get(), &root.Child("Switches/Vibrate/Off")->entity());
  EXPECT_EQ(screen->selectSuperGuns->entity().name(), "SkillButton");
  EXPECT_EQ(screen->bullets.size(), 4u);
  ASSERT_EQ(screen->PlayerBloodImage.size(), 1u);
  EXPECT_EQ(&screen->PlayerBloodImage[0]->entity(), &root.Child("PlayerBlood")->entity());
}

}  // namespace
