#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

using namespace engine;

namespace {

// Boxes placed through the camera's own screen mapping: a screen point (x, y in 1080x1920
// pixels) and a distance in front of it, with a half size. What the camera shows, even by an
// edge, must pass; what lies wholly past an edge, behind, before the near plane or beyond the
// far one must not.
struct Placed {
  const char* name;
  Vector3 screen;  // x, y, distance in front
  float half;      // half size of the box in metres
  bool visible;
};

const Placed kPlaced[] = {
    {"centre", {540, 960, 10}, 0.1f, true},
    {"just inside the left edge", {5, 960, 10}, 0.01f, true},
    {"just inside the top right corner", {1075, 1915, 10}, 0.01f, true},
    {"past the left edge", {-60, 960, 10}, 0.05f, false},
    {"past the right edge", {1140, 960, 10}, 0.05f, false},
    {"past the bottom edge", {540, -80, 10}, 0.05f, false},
    {"past the top edge", {540, 2000, 10}, 0.05f, false},
    {"centred past the left edge, reaching in", {-60, 960, 10}, 1.0f, true},
    {"beyond the far plane", {540, 960, 120}, 1.0f, false},
    {"reaching back over the far plane", {540, 960, 101}, 2.0f, true},
    {"between the eye and the near plane", {540, 960, 0.2f}, 0.05f, false},
    {"across the near plane", {540, 960, 0.3f}, 0.05f, true},
};

TEST(Frustum, KeepsWhatTheCameraShowsAndDropsWhatLiesWhollyOutside) {
  for (const bool orthographic : {false, true}) {
    Runtime rt;
    Screen::SetSize(1080, 1920);
    Entity* e = Entity::Create("Camera");
    e->transform().SetPosition({3, 2, -5});
    e->transform().SetEulerAngles({20, 35, 0});
    Camera* cam = e->Add<Camera>();
    cam->orthographic = orthographic;
    cam->nearClip = 0.3f;
    cam->farClip = 100;
    const Frustum f = Frustum::FromViewProjection(cam->projection() * cam->worldToCamera());
    for (const Placed& p : kPlaced) {
      SCOPED_TRACE(std::string(p.name) + (orthographic ? ", orthographic" : ", perspective"));
      const Bounds box(cam->ScreenToWorldPoint(p.screen), Vector3(2 * p.half));
      EXPECT_EQ(f.Intersects(box), p.visible);
    }
  }
}

// A turned, stretched box keeps being found where it is drawn: its world bounds (the renderer's)
// over the edge still pass.
TEST(Frustum, WorldBoundsOfATurnedBoxReachingInPass) {
  Runtime rt;
  Screen::SetSize(1080, 1920);
  Entity* e = Entity::Create("Camera");
  Camera* cam = e->Add<Camera>();
  const Frustum f = Frustum::FromViewProjection(cam->projection() * cam->worldToCamera());
  // A long thin bar whose centre is well off to the right but which reaches back into view.
  const Vector3 centre = cam->ScreenToWorldPoint({1600, 960, 10});
  const Matrix4 turned = glm::translate(Matrix4(1), centre) * glm::mat4_cast(math::FromEuler({0, 0, 10}));
  const Bounds local(Vector3(0), Vector3(12, 0.1f, 0.1f));
  EXPECT_TRUE(f.Intersects(local.Transformed(turned)));
  const Bounds shortBar(Vector3(0), Vector3(1, 0.1f, 0.1f));
  EXPECT_FALSE(f.Intersects(shortBar.Transformed(turned)));
}

}  // namespace
