// Each shooting scene builds the saved level's first waves on its own track before the player
// opens them: a target and a barrier stand ahead of the player, and the shooting screen takes
// the scene's barrier colour.
#include <gtest/gtest.h>

#include "content/models/ModelKit.h"
#include "content/scenes/ShootingScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/play/ShootingUI.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

// Each row gets a fresh World, so no scene inherits waves or save data from the row before it. The
// pointers are checked with ASSERT because later lines dereference them. A failed ASSERT ends the
// whole test, so the remaining rows are then not tried.
TEST(ShootingSceneWaves, EveryRowBuildsItsLevelsFirstWavesAhead) {
  for (const content::ShootingSceneRow& row : content::ShootingSceneRows()) {
    SCOPED_TRACE(row.Name());
    shooting_test::World w;
    // Set before the scene is loaded, because the wave data is expected to be that of level 2. The
    // barrier checks further down also rely on this level, whose first wave has one.
    SaveDataCom::Instance().shootingLevel = 2;
    engine::Scenes::Load(row.Name());
    w.Frames(3);
    Player* player = Player::_instance.Get();
    ASSERT_NE(player, nullptr);
    LoadWave* loader = engine::FindFirst<LoadWave>();
    ASSERT_NE(loader, nullptr);
    // The size is asserted before the first element is read. That element must carry the row's
    // environment name.
    ASSERT_EQ(loader->scenelist.size(), 2u);
    EXPECT_EQ(loader->scenelist[0]->name(), row.environment);
    EXPECT_EQ(GameManager::Instance()->M_WaveLevelData()->Level, 2);

    // The index runs one ahead of the wave in play. With wave 1 opened it reads 2, while
    // GetCurentLevelBasic(0) still returns the piece standing in front of the player.
    WaveMananger* registry = WaveMananger::Get();
    EXPECT_EQ(registry->GetCurrentIndex(0), 2) << "the player opened wave 1";
    LevelBasic* first = registry->GetCurentLevelBasic(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->ShootTarget.Get(), nullptr);
    EXPECT_TRUE(first->Target->entity().activeInHierarchy());
    EXPECT_EQ(registry->GetCurrentTarget(0), first->ShootTarget.Get());
    // Ahead means a larger z, so the expected order along the track is player, barrier, target.
    const float playerZ = player->transform().position().z;
    EXPECT_GT(first->ShootTarget->transform().position().z, playerZ);
    ASSERT_NE(first->BarrierObj.Get(), nullptr) << "level 2 starts with a barrier";
    EXPECT_TRUE(first->BarrierObj->activeInHierarchy());
    EXPECT_GT(first->BarrierObj->transform().position().z, playerZ);
    EXPECT_LT(first->BarrierObj->transform().position().z, first->ShootTarget->transform().position().z)
        << "the barrier stands between the player and the target";

    // Track 0, wave 2: at() throws if either key is absent. This piece is already built but its
    // target is still switched off, and it stands 10 units further along z than the first.
    const LevelBasic* second = registry->wave_Instances.at(0).WaveObjDic.at(2).Get();
    EXPECT_FALSE(second->Target->entity().activeSelf()) << "shown when its turn comes";
    EXPECT_FLOAT_EQ(second->transform().position().z - first->transform().position().z, 10.0f);

    ASSERT_NE(player->ShootUI.Get(), nullptr);
    EXPECT_EQ(player->ShootUI->levelBgColor, content::Hex(row.barrierTint));
  }
}

}  // namespace
