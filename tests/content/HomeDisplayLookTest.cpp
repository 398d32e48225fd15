// The home screen's turning gun shows as the flat pictures of the same gun (the board's, the
// carousels'), lit alike under the display's see-through card, and the merge hint moves a
// pointing hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/art/RewardIcons.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"
#include "merge/BowsManager.h"
#include "tests/content/HomeMenuWorld.h"

namespace {

class HomeDisplayLook : public content_test::HomeMenuWorld {};

TEST_F(HomeDisplayLook, TheDisplaysGunIsLitAsItsFlatPictureFaceByFace) {
  Home();
  engine::Entity* sun = engine::FindByName("GunLight");
  engine::Entity* eye = engine::FindByName("GunCamera");
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(eye, nullptr);
  const engine::Light* light = sun->Get<engine::Light>();
  ASSERT_NE(light, nullptr);
  // The gun camera looks along +z: the flat pictures' z towards the viewer is -z in the world.
  const engine::Vector3 view = eye->transform().forward();
  EXPECT_NEAR(view.z, 1, 1e-4f);
  // The display's card lays a share of its colour over the gun: what shows of the gun is the rest.
  engine::Entity* card = engine::FindByName("CarBg");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->Get<engine::ui::Image>(), nullptr);
  const float seen = 1 - card->Get<engine::ui::Image>()->color().a;
  const engine::Color ambient = engine::RenderSettings::ambientColor();
  const engine::Vector3 along = glm::normalize(sun->transform().forward());
  // Faces turned every way: what the mesh shader gives (ambient and the sun) and what the flat
  // picture gives the same face.
  const std::vector<engine::Vector3> faces = {{0, 0, 1},  {0, 0, -1}, {0, 1, 0},     {-1, 0, 0},
                                              {1, 0, 0},  {0, -1, 0}, {-0.6f, 0.6f, 0.5f}, {0.3f, 0.8f, 0.5f}};
  for (const engine::Vector3& f : faces) {
    const engine::Vector3 n = glm::normalize(f);
    const engine::Vector3 world(n.x, n.y, -n.z);
    for (const float channel : {ambient.r + light->color.r * light->intensity * std::max(0.0f, glm::dot(world, -along)),
                                ambient.g + light->color.g * light->intensity * std::max(0.0f, glm::dot(world, -along)),
                                ambient.b + light->color.b * light->intensity * std::max(0.0f, glm::dot(world, -along))})
      EXPECT_NEAR(channel * seen,
                  engine::kFlatAmbient + (1 - engine::kFlatAmbient) * std::max(0.0f, glm::dot(n, engine::FlatLight())),
                  1e-3f)
          << n.x << " " << n.y << " " << n.z;
  }
}

TEST_F(HomeDisplayLook, TheMergeHintMovesThePointingHandByItsFingertip) {
  Home();
  auto* bows = engine::FindFirst<BowsManager>();
  ASSERT_NE(bows, nullptr);
  engine::Entity* hand = bows->handImage.Get();
  ASSERT_NE(hand, nullptr);
  const engine::ui::Image* image = hand->Get<engine::ui::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite(), content::PointingHand());
  const engine::Vector2 pivot = hand->transformAs<engine::ui::UiTransform>().pivot();
  EXPECT_FLOAT_EQ(pivot.x, content::kFingertipX);
  EXPECT_FLOAT_EQ(pivot.y, content::kFingertipY);
}

}  // namespace
