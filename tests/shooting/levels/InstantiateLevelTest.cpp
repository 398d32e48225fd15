// Swapping a level copy in front of the player.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "shooting/levels/InstantiateLevel.h"
#include "tests/ExpectFaults.h"

namespace {

// The level is placed on the player's x, at height 0 and 15 units further along z: a player at (3,
// 1.5, 10) gives (3, 0, 25), and one at (-2, 0, 30) gives (-2, 0, 45).
TEST(InstantiateLevel, ALevelCopyIsSwappedInFrontOfThePlayer) {
  const ExpectFaults declared{"InstantiateLevel: no \"Player\" to place the level in front of"};
  engine::Runtime rt;
  engine::Entity* player = engine::Entity::Create("Player");
  player->transform().SetPosition({3, 1.5f, 10});
  engine::Entity* levelTemplate = engine::Entity::Create("LevelCopy");
  levelTemplate->SetActive(false);
  auto* swapper = engine::Entity::Create("Swapper")->Add<InstantiateLevel>();
  swapper->InstantiateNewLevel(*levelTemplate);
  const engine::Ref<engine::Entity> first = swapper->oldLevel;
  ASSERT_TRUE(first);
  EXPECT_LT(glm::distance(first->transform().position(), engine::Vector3(3, 0, 25)), 1e-4f);
  player->transform().SetPosition({-2, 0, 30});
  swapper->InstantiateNewLevel(*levelTemplate);
  // The second call replaces the first copy. The Ref to that copy is checked only after a frame
  // has run, and reads false once its entity is gone.
  rt.StepFrames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(swapper->oldLevel);
  EXPECT_LT(glm::distance(swapper->oldLevel->transform().position(), engine::Vector3(-2, 0, 45)), 1e-4f);
  // Without a player nothing changes.
  engine::Entity* kept = swapper->oldLevel.Get();
  // Destroyed at once, with no frame in between, so the next call already finds no player.
  engine::DestroyNow(player);
  engine::LogCapture log;
  swapper->InstantiateNewLevel(*levelTemplate);
  EXPECT_EQ(swapper->oldLevel.Get(), kept);
  EXPECT_TRUE(log.ContainsError("Player"));
}

}  // namespace
