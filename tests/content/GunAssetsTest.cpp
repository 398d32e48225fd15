/*
 * Checks the registered gun content: prefabs with and without arms, display models, animator
 * controllers and sound clips, each addressed as folder, slash, gun level. The fixture installs
 * the asset providers and registers the guns before a test body runs; the tests then count whole
 * folders and look single assets up by path, so a missing asset and a misnamed one both show. The
 * last test has GameManager gather the same assets and checks that its list runs in level order,
 * with model, controller and clip matched at each index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/guns/GunAssets.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/Assets.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "foundation/GameManager.h"
#include "foundation/GunItemsCollection.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"

namespace {

class GunAssetsTest : public ::testing::Test {
 protected:
  // Runs once per test on a fresh Runtime, which as a member exists before this is called.
  void SetUp() override {
    engine::InstallRenderAssetProviders();
    engine::InstallAudioAssetProviders();
    content::RegisterGunAssets();
  }
  engine::Runtime rt;
};

TEST_F(GunAssetsTest, FortyOfEachNumberedByGunLevel) {
  for (const char* folder : {content::kGunsPrefabFolder, content::kGunsNoArmsFolder})
    EXPECT_EQ(engine::Assets::LoadAll<engine::Entity>(folder).size(), 40u) << folder;
  EXPECT_EQ(engine::Assets::LoadAll<engine::AnimatorController>(content::kGunsControllersFolder).size(), 40u);
  for (const char* folder : {content::kGunsAudiosFolder, content::kNormalBulletsFolder, content::kShotBulletsFolder})
    EXPECT_EQ(engine::Assets::LoadAll<engine::AudioClip>(folder).size(), 40u) << folder;
  // Counts alone would pass with two wrongly named assets, so each level is also fetched by its
  // own path.
  for (int level = 1; level <= content::kGunCount; ++level) {
    const std::string n = std::to_string(level);
    engine::Entity* gun = engine::Templates::Get(std::string(content::kGunsPrefabFolder) + "/" + n);
    ASSERT_NE(gun, nullptr) << n;
    EXPECT_EQ(gun->name(), n);  // the game sorts guns by this name read as a number
    EXPECT_NE(gun->Get<engine::Animator>(), nullptr);
    EXPECT_NE(gun->transform().Child("FirePoint"), nullptr);
    EXPECT_NE(gun->transform().Child("ArmRight"), nullptr);
    engine::Entity* bare = engine::Templates::Get(std::string(content::kGunsNoArmsFolder) + "/" + n);
    // The armless set differs from the prefabs in this child, so its absence here matters as much
    // as its presence above.
    EXPECT_EQ(bare->transform().Child("ArmRight"), nullptr);
    // The body carries the tier colour.
    auto* body = gun->transform().Child("Model/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->entity().Get<engine::MeshRenderer>()->sharedMaterial()->color(), content::GunTierColour(level));
  }
  // Tiers are eight levels wide: 8 and 9 lie on either side of the first border, while 33 and 40
  // are the two ends of the last tier.
  EXPECT_NE(content::GunTierColour(8), content::GunTierColour(9));
  EXPECT_EQ(content::GunTierColour(33), content::GunTierColour(40));
}

TEST_F(GunAssetsTest, DisplayModelsAreOneMeshInTheTierColourTurningWithinTheirRoom) {
  EXPECT_EQ(engine::Templates::PathsIn(content::kGunDisplayFolder).size(), 40u);
  for (int level = 1; level <= content::kGunCount; ++level) {
    SCOPED_TRACE(level);
    const std::string n = std::to_string(level);
    engine::Entity* item = engine::Templates::Get(std::string(content::kGunDisplayFolder) + "/" + n);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), n);
    const auto renderers = item->GetAllInChildren<engine::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u) << "one draw a gun";
    const engine::Transform& model = renderers[0]->transform();
    const auto& mesh = *model.entity().Get<engine::MeshFilter>()->sharedMesh();
    // With one mesh for the whole gun the parts' colours live in the vertices, so there must be
    // one colour per vertex.
    ASSERT_EQ(mesh.colors().size(), mesh.vertices().size());
    const engine::Color tier = content::GunTierColour(level);
    EXPECT_TRUE(std::any_of(mesh.colors().begin(), mesh.colors().end(), [&](const engine::Color& c) {
      return std::fabs(c.r - tier.r) + std::fabs(c.g - tier.g) + std::fabs(c.b - tier.b) < 1e-4f;
    })) << "the body keeps its tier colour";
    // In the item's parent's space: the turn about the item's vertical axis sweeps a disc.
    const engine::Matrix4 toParent = item->transform().worldToLocal() * model.localToWorld();
    // worldToLocal takes out the item's own scale, so it is multiplied back in to measure in the
    // parent's space. Reading x alone relies on the scale being the same on all three axes.
    const float scale = item->transform().localScale().x;
    float radius = 0, low = 1e9f, high = -1e9f;
    for (const engine::Vector3& v : mesh.vertices()) {
      const engine::Vector3 p = engine::Vector3(toParent * engine::Vector4(v, 1)) * scale;
      // The vertex farthest from the vertical axis sets the disc's radius: one at x 0.3, z 0.4
      // gives 0.5, so the turning gun needs a width of 1.0.
      radius = std::max(radius, std::hypot(p.x, p.z));
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    EXPECT_LE(2 * radius, content::kGunDisplaySpan + 1e-4f);
    EXPECT_LE(high - low, content::kGunDisplayHeight + 1e-4f);
    // The sum is zero when the gun reaches as far above the axis origin as below it, such as -0.4
    // and 0.4.
    EXPECT_NEAR(high + low, 0, 1e-3f) << "centred on its axis";
    // One direction filled to more than 70 percent is enough, so a long flat gun passes on its
    // width.
    EXPECT_GT(std::max(2 * radius / content::kGunDisplaySpan, (high - low) / content::kGunDisplayHeight), 0.7f)
        << "it fills its room";
  }
}

TEST_F(GunAssetsTest, ControllersHaveTheFireTriggersAndTheRunFlag) {
  for (int level : {1, 2, 3, 4, 40}) {
    auto c = engine::AnimatorControllerRegistry::Get(std::string(content::kGunsControllersFolder) + "/" +
                                                     std::to_string(level));
    ASSERT_NE(c, nullptr);
    for (const char* trigger : {"Fire", "Fire1", "Fire2"}) {
      // A missing parameter gives a negative index, which must stop the test before the cast to
      // size_t turns it into a huge one.
      const int p = c->FindParameter(trigger);
      ASSERT_GE(p, 0) << trigger;
      EXPECT_EQ(c->parameters()[static_cast<size_t>(p)].type, engine::ParameterType::Trigger);
      EXPECT_GE(c->FindState(trigger), 0);
    }
    const int run = c->FindParameter("Run");
    ASSERT_GE(run, 0);
    EXPECT_EQ(c->parameters()[static_cast<size_t>(run)].type, engine::ParameterType::Bool);
    EXPECT_EQ(c->states()[static_cast<size_t>(c->defaultStateIndex())].name, "Idle");
  }
}

TEST_F(GunAssetsTest, SoundsAreShortAndAudible) {
  for (int level = 1; level <= content::kGunCount; ++level) {
    const std::string n = std::to_string(level);
    for (const char* folder :
         {content::kGunsAudiosFolder, content::kNormalBulletsFolder, content::kShotBulletsFolder}) {
      auto clip = engine::AudioClipRegistry::Get(std::string(folder) + "/" + n);
      ASSERT_NE(clip, nullptr) << folder << "/" << n;
      EXPECT_GT(clip->length(), 0.05f);
      EXPECT_LT(clip->length(), 0.5f);
      float peak = 0;
      // The largest absolute sample: above 0.1 rules out a silent clip, and at most 1.0 keeps it
      // within full scale.
      for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
      EXPECT_GT(peak, 0.1f);
      EXPECT_LE(peak, 1.0f);
    }
  }
}

TEST_F(GunAssetsTest, TheGameManagerCollectsThemInGunOrder) {
  // Set before the manager is first asked for. All 40 guns are still expected below, so the
  // collection must not shrink to this level.
  SaveDataCom::Instance().MaxGunLevel = 2;
  GameManager* m = GameManager::Instance();
  rt.Step(1 / 60.0f);
  ASSERT_TRUE(m->gunItemsCollection.has_value());
  const auto& items = m->gunItemsCollection->allGunItems;
  ASSERT_EQ(items.size(), 40u);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(items[i].gunName, n);  // index = resourceID = gun level - 1
    ASSERT_TRUE(items[i].gunModel);
    ASSERT_NE(items[i].runtimeAnimatorController, nullptr);
    EXPECT_EQ(items[i].runtimeAnimatorController->name(), n);  // the folders pair up by name
    ASSERT_NE(items[i].fireClip, nullptr);
    EXPECT_EQ(items[i].fireClip->name(), n);
  }
  EXPECT_EQ(m->gunItemsCollection->normalBulletAudios.size(), 40u);
  EXPECT_EQ(m->gunItemsCollection->shotGunBulletAudios.size(), 40u);
  // The registry's armless models come from the same content.
  ResourceMananger::Instance()->LoadGunsNoArmsObj();
  // Index 9 holds level 10 when the names are sorted as numbers; sorted as text, "10" would come
  // straight after "1".
  EXPECT_EQ(ResourceMananger::Instance()->GunsNoArmsObj[9]->name(), "10");
  // Destroys the manager's entity while the runtime is still alive.
  engine::DestroyNow(&m->entity());
}

}  // namespace
