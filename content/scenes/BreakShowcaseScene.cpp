/*
 * Builds a small range from code and turns taps into damage on its target. The builder sets the
 * light, ground and camera, then a placed level with one wave holding one cloned target. The
 * shooter sits on the camera entity, casts a ray from the main camera and passes the damage to the
 * target it finds.
 */
#include "content/scenes/BreakShowcaseScene.h"

#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/Level_AD.h"

namespace content {
namespace {
using engine::Vector3;

// Taps become hits on the target under the finger.
class ShowcaseShooter : public engine::Component {
 public:
  // Acts on the frame the pointer goes down; wasPressed_ remembers the last frame, so holding a
  // finger down is one shot.
  void Update() override {
    const bool pressed = engine::Input::pointerPressed();
    if (pressed && !wasPressed_) Shoot(engine::Input::pointerPosition());
    wasPressed_ = pressed;
  }

 private:
  void Shoot(const engine::Vector2& point) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const auto hit = engine::physics::Physics::Ray(camera->ScreenPointToRay(point), 200);
    if (!hit || !hit->entity) return;
    // The ray may strike a child part of the target, so the component is looked up through the
    // parents.
    if (BossTarget* target = hit->entity->GetInParents<BossTarget>()) {
      // The extra 0.01 makes three hits exceed the full hit points despite float rounding: with
      // 60, each hit takes 20.01 and three take 60.03.
      const float left = target->LostBlood(target->maxBlood / 3.0f + 0.01f);
      engine::Log::Info("showcase: hit " + target->entity().name() + ", " + std::to_string(left) + " left");
    }
  }
  bool wasPressed_ = false;
};

void BuildShowcase() {
  engine::RenderSettings::SetAmbientColor(Hex(0x8A93A8));
  engine::Entity* sun = engine::Entity::Create("Directional Light");
  sun->transform().SetEulerAngles(Vector3(50, -30, 0));
  sun->Add<engine::Light>()->intensity = 1.1f;
  models::Part(nullptr, "Ground", models::Shape::Plane, Hex(0x7FB069), Vector3(0, -0.12f, 30), Vector3(6, 1, 6));

  engine::Entity* eye = engine::Entity::Create("Main Camera");
  eye->transform().SetPosition(Vector3(0, 1.3f, 16.5f));
  auto* camera = eye->Add<engine::Camera>();
  camera->SetMain(true);
  camera->clearWithSkybox = false;
  camera->backgroundColor = Hex(0x7EC8F2);
  eye->Add<ShowcaseShooter>();

  engine::Entity* placed = engine::Entity::Create("AdLevel");
  // Kept inactive until Wave is assigned below, so the level wakes with its wave already set.
  placed->SetActive(false);
  auto* level = placed->Add<Level_AD>();
  engine::Entity* wave = engine::Entity::Create("Wave", &placed->transform());
  wave->transform().SetPosition(Vector3(0, 0, 20));
  const std::string path = std::string(kTargetFolder) + "/" + TargetNames()[0];
  // Without the template the wave stays empty and the scene still loads.
  if (engine::Entity* t = engine::Templates::Get(path)) {
    engine::Entity* target = engine::Clone(*t, &wave->transform());
    target->SetActive(false);  // shown by the placed wave
    if (auto* bt = target->Get<BossTarget>()) bt->Init(false, 3);
  }
  level->Wave = wave;
  placed->SetActive(true);
}
}  // namespace

void RegisterBreakShowcaseScene() { engine::Scenes::Register(kBreakShowcaseScene, BuildShowcase); }

}  // namespace content
