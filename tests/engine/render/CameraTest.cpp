/*
 * Checks that a camera's pixel and world mappings undo each other and agree with its matrices, and
 * that the main camera and the render world's lists follow what is enabled. Each test constructs a
 * Runtime before it creates entities, and the tests that map pixels set the screen size first.
 * From there they move, enable, disable or destroy components and read the result straight away,
 * with no frame stepped in between.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"

using namespace engine;

namespace {

// One camera set-up for the round trip. Angles and fov are in degrees, and the pixel tolerances
// below have to hold for every pose.
struct Pose {
  Vector3 position;
  Vector3 euler;
  float fov;
  bool orthographic;
};

class CameraRoundTrip : public ::testing::TestWithParam<Pose> {};

TEST_P(CameraRoundTrip, ScreenToRayAndWorldToScreenAgree) {
  Runtime rt;
  Screen::SetSize(1080, 1920);
  Entity* e = Entity::Create("Camera");
  e->transform().SetPosition(GetParam().position);
  e->transform().SetEulerAngles(GetParam().euler);
  Camera* cam = e->Add<Camera>();
  cam->fieldOfView = GetParam().fov;
  cam->orthographic = GetParam().orthographic;

  // Opposite corners, the exact centre and points near the edges of the 1080 by 1920 screen, so an
  // error in scale or in the origin shows up as an offset.
  const Vector2 points[] = {{0, 0}, {540, 960}, {1080, 1920}, {100, 1800}, {1000, 30}, {539, 959}};
  for (const Vector2& p : points)
    for (float depth : {0.5f, 3.0f, 40.0f}) {
      const Ray ray = cam->ScreenPointToRay(p);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // The point on the ray `depth` metres in front of the camera maps back to the same pixel.
      const float along = glm::dot(ray.direction, e->transform().forward());
      // `along` is the cosine between the ray and the forward axis. It is the divisor below, so a
      // ray pointing sideways or backwards has to end the test here.
      ASSERT_GT(along, 0);
      const Vector3 origin = ray.origin;
      // The ray need not start at the eye, so the forward distance it already has is taken off.
      // With an origin 0.3 in front and a depth of 3, the point lies 2.7 / along down the ray.
      const float originDepth = glm::dot(origin - e->transform().position(), e->transform().forward());
      const Vector3 world = ray.GetPoint((depth - originDepth) / along);
      const Vector3 back = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, p.x, 0.02f) << "depth " << depth;
      EXPECT_NEAR(back.y, p.y, 0.02f) << "depth " << depth;
      // The tolerance grows with distance, from 0.0005 at depth 0.5 to 0.04 at depth 40, as float
      // error does.
      EXPECT_NEAR(back.z, depth, 1e-3f * depth);
      // And the screen-to-world form lands on the same point.
      const Vector3 direct = cam->ScreenToWorldPoint(Vector3(p, depth));
      EXPECT_NEAR(glm::length(direct - world), 0, 1e-3f * depth);
    }
}

// The poses go from no rotation through pitch with yaw, a full 90 degree pitch and an added roll
// to an orthographic camera.
INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         ::testing::Values(Pose{{0, 0, 0}, {0, 0, 0}, 60, false},
                                           Pose{{3, 2, -10}, {15, 30, 0}, 60, false},
                                           Pose{{0, 5, 0}, {90, 0, 0}, 30, false},
                                           Pose{{-4, 1, 7}, {350, 200, 10}, 45, false},
                                           Pose{{1, 1, 1}, {10, 20, 0}, 60, true}));

TEST(CameraAxes, LooksDownPlusZWithXRightAndYUpFromABottomLeftOrigin) {
  Runtime rt;
  Screen::SetSize(1080, 1920);
  Camera* cam = Entity::Create("Camera")->Add<Camera>();
  // The centre ray is the forward axis.
  const Ray centre = cam->ScreenPointToRay({540, 960});
  EXPECT_NEAR(centre.direction.z, 1, 1e-6f);
  // Rays start on the near plane, not at the eye; with the camera at the origin that makes z equal
  // to nearClip.
  EXPECT_NEAR(centre.origin.z, cam->nearClip, 1e-6f);
  // A point to the right and above lands right of and above the centre (y grows upwards).
  const Vector3 s = cam->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(s.x, 540);
  EXPECT_GT(s.y, 960);
  // The z of a screen point is the distance along the forward axis in world units, not a
  // normalised depth.
  EXPECT_FLOAT_EQ(s.z, 10);
  // The top edge at depth d is d * tan(fov / 2) above the axis.
  const Vector3 top = cam->ScreenToWorldPoint({540, 1920, 10});
  // With a vertical angle of 60 degrees the half angle is 30, so the edge is 10 * 0.577 = 5.77
  // above the axis.
  EXPECT_NEAR(top.y, 10 * std::tan(30 * math::kDeg2Rad), 1e-4f);
  // The aspect follows the screen.
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  // The camera is not told about the resize, so the ratio has to be read from the screen again:
  // 0.5625 becomes about 1.78.
  Screen::SetSize(1920, 1080);
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
  Screen::SetSize(1080, 1920);
}

TEST(CameraAxes, ProjectionMatrixAgreesWithWorldToScreen) {
  Runtime rt;
  Screen::SetSize(1080, 1920);
  Entity* e = Entity::Create("Camera");
  e->transform().SetPosition({1, 2, 3});
  e->transform().SetEulerAngles({10, 40, 0});
  Camera* cam = e->Add<Camera>();
  const Vector3 world(4, 3, 20);
  // Vectors are columns, so the product works from the right: world to camera space, then to clip
  // space. Swapping the matrices would give another point.
  const Vector4 clip = cam->projection() * cam->worldToCamera() * Vector4(world, 1);
  const Vector3 ndc = Vector3(clip) / clip.w;
  const Vector3 s = cam->WorldToScreenPoint(world);
  // Maps -1..1 to 0..width, so an ndc x of 0 lands on pixel 540.
  EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, s.x, 0.01f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, s.y, 0.01f);
  EXPECT_GT(ndc.z, -1);
  EXPECT_LT(ndc.z, 1);
}

TEST(CameraMain, IsTheFirstEnabledCameraMarkedMain) {
  Runtime rt;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = Entity::Create("UiCamera")->Add<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Entity* mainEntity = Entity::Create("Main");
  Camera* cam = mainEntity->Add<Camera>();
  cam->SetMain(true);
  EXPECT_EQ(Camera::main(), cam);
  mainEntity->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The UI camera is marked after the other one but was enabled before it. The order of enabling
  // decides, not the order of marking.
  ui->SetMain(true);
  EXPECT_EQ(Camera::main(), ui);
  mainEntity->SetActive(true);
  EXPECT_EQ(Camera::main(), ui);  // enabled earlier
  DestroyNow(&ui->entity());
  EXPECT_EQ(Camera::main(), cam);
}

}  // namespace

namespace {

TEST(RenderWorldLists, HoldWhatIsEnabledAndActiveInEnableOrder) {
  Runtime rt;
  RenderWorld* world = RenderWorld::Current();
  ASSERT_TRUE(world);
  Entity* a = Entity::Create("A");
  auto* ra = a->Add<MeshRenderer>();
  Entity* b = Entity::Create("B");
  auto* pb = b->Add<ParticleRenderer>();
  auto* light = b->Add<Light>();
  EXPECT_EQ(world->renderers(), (std::vector<Renderer*>{ra, pb}));
  EXPECT_EQ(world->lights(), (std::vector<Light*>{light}));
  ra->SetEnabled(false);
  EXPECT_EQ(world->renderers(), (std::vector<Renderer*>{pb}));
  b->SetActive(false);
  EXPECT_TRUE(world->renderers().empty());
  EXPECT_TRUE(world->lights().empty());
  // Enabled again so that the renderer is in the list when its entity is destroyed; otherwise the
  // empty list would prove nothing.
  ra->SetEnabled(true);
  DestroyNow(a);
  EXPECT_TRUE(world->renderers().empty());

  // The far camera is created first, so plain enable order would give far, near. Only sorting by
  // ascending depth puts -1 ahead of 1.
  auto* far = Entity::Create("Far")->Add<Camera>();
  far->depth = 1;
  auto* near = Entity::Create("Near")->Add<Camera>();
  near->depth = -1;
  EXPECT_EQ(world->CamerasByDepth(), (std::vector<Camera*>{near, far}));
}

// Outline highlighters join the world's list while enabled and active, on or off: the renderer
// looks for none when it is empty.
TEST(RenderWorldLists, HoldTheEnabledHighlighters) {
  Runtime rt;
  RenderWorld* world = RenderWorld::Current();
  ASSERT_TRUE(world);
  Entity* a = Entity::Create("A");
  auto* h = a->Add<OutlineHighlighter>();
  EXPECT_EQ(world->highlighters(), (std::vector<OutlineHighlighter*>{h}));
  h->Off();
  EXPECT_EQ(world->highlighters(), (std::vector<OutlineHighlighter*>{h})) << "off is still enabled";
  h->SetEnabled(false);
  EXPECT_TRUE(world->highlighters().empty());
  // Back in the list first, so that the next empty result can come only from deactivating the
  // entity.
  h->SetEnabled(true);
  a->SetActive(false);
  EXPECT_TRUE(world->highlighters().empty());
  a->SetActive(true);
  // Exactly one entry: joining again after each absence must not leave a duplicate.
  EXPECT_EQ(world->highlighters().size(), 1u);
  DestroyNow(a);
  EXPECT_TRUE(world->highlighters().empty());
}

}  // namespace
