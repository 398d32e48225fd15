/*
 * Registers sprites, a material and animator controllers, then fetches them back through Assets by
 * path and type. InstallRenderAssetProviders comes first, as it links the registries to the Assets
 * lookups.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "tests/ExpectFaults.h"

using namespace engine;

namespace {

TEST(RenderAssetProviders, AssetsLoadFindsWhatContentRegistered) {
  const PartialWorldFaults partialWorld;
  InstallRenderAssetProviders();
  // Both sprites share this one texture, so a texture lookup by either path can be compared by
  // pointer.
  auto tex = std::make_shared<Texture>("ComResources/Gun/1", 4, 4, Color::White());
  SpriteRegistry::Register("ComResources/Gun/1", std::make_shared<Sprite>("ComResources/Gun/1", tex));
  SpriteRegistry::Register("ComResources/Gun/2", std::make_shared<Sprite>("ComResources/Gun/2", tex));
  MaterialRegistry::Register("Materials/Barrier", std::make_shared<Material>("Lit", "Barrier"));
  AnimatorControllerRegistry::Register("GunsAnimationControllers/1", std::make_shared<AnimatorController>("1"));
  // Registered after "1" on purpose: LoadAll is expected to return "0" first, so its order is not
  // that of registration.
  AnimatorControllerRegistry::Register("GunsAnimationControllers/0", std::make_shared<AnimatorController>("0"));

  auto sprite = Assets::Load<Sprite>("ComResources/Gun/1");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "ComResources/Gun/1");
  // A texture asked for at a sprite's path is that sprite's picture.
  EXPECT_EQ(Assets::Load<Texture>("ComResources/Gun/2"), tex);
  EXPECT_EQ(Assets::Load<Material>("Materials/Barrier")->name(), "Barrier");
  const auto controllers = Assets::LoadAll<AnimatorController>("GunsAnimationControllers");
  ASSERT_EQ(controllers.size(), 2u);
  EXPECT_EQ(controllers[0]->name(), "0");
  EXPECT_EQ(Assets::LoadAll<Sprite>("ComResources/Gun").size(), 2u);
  // Capturing starts just before the failing load, so the count covers that load alone: null is
  // returned and one error logged.
  LogCapture log;
  EXPECT_EQ(Assets::Load<Sprite>("ComResources/Gun/40"), nullptr);
  EXPECT_EQ(log.CountErrors(), 1u);

  // The registries are static and outlive the test, so their content would otherwise show up in
  // later ones.
  SpriteRegistry::Clear();
  MaterialRegistry::Clear();
  AnimatorControllerRegistry::Clear();
}

}  // namespace
