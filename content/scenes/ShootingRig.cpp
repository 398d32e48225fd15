#include "content/scenes/ShootingRig.h"

#include <memory>

#include "content/art/Palette.h"
#include "content/kit/UiKit.h"
#include "content/models/ModelKit.h"
#include "content/templates/GunSelectTemplates.h"
#include "content/templates/ShotTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenScaler.h"
#include "foundation/PlaySoundScript.h"
#include "shooting/play/Player.h"
#include "shooting/play/PlayerCameraController.h"

namespace content::shooting_rig {

namespace {
using engine::ClipProperty;
using engine::Keyframe;
using engine::Vector3;
using engine::ui::UiTransform;

constexpr const char* kCamera = "Main Camera";
constexpr float kEyeHeight = 1.5f;
constexpr const char* kShakeSound = "ComResources/Audio/target_broken3";
constexpr float kShakeSeconds = 0.6f;

// A fading shake of the camera inside its rig, at rest at both ends.
std::shared_ptr<engine::AnimationClip> ShakeClip() {
  auto clip = std::make_shared<engine::AnimationClip>("IntactShake", kShakeSeconds, false);
  clip->AddCurve(kCamera, ClipProperty::PositionX,
                 {{0, 0},
                  {0.05f, 0.07f},
                  {0.1f, -0.06f},
                  {0.15f, 0.05f},
                  {0.2f, -0.045f},
                  {0.25f, 0.04f},
                  {0.3f, -0.03f},
                  {0.38f, 0.02f},
                  {0.48f, -0.01f},
                  {kShakeSeconds, 0}});
  clip->AddCurve(kCamera, ClipProperty::PositionY,
                 {{0, 0},
                  {0.04f, -0.05f},
                  {0.09f, 0.05f},
                  {0.14f, -0.04f},
                  {0.19f, 0.035f},
                  {0.26f, -0.025f},
                  {0.34f, 0.015f},
                  {0.45f, -0.008f},
                  {kShakeSeconds, 0}});
  clip->AddCurve(
      kCamera, ClipProperty::RotationZ,
      {{0, 0}, {0.07f, 1.2f}, {0.14f, 358.8f}, {0.21f, 0.8f}, {0.28f, 359.4f}, {0.36f, 0.4f}, {kShakeSeconds, 0}});
  return clip;
}

// Gold, cyan and red bursts falling from above the track ahead: the win effects.
void WinParticles(engine::Entity* player) {
  engine::Entity* root = models::Holder(player, "WinParticles", Vector3(0, 3.5f, 6));
  for (unsigned colour : {palette::kGold, palette::kCyan, palette::kRed}) {
    engine::Entity* e = models::Holder(root, "Confetti");
    auto* ps = e->Add<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 1.5f;
    ps->startLifetime = engine::FloatRange(1.2f, 2.0f);
    ps->startSpeed = engine::FloatRange(2.0f, 5.0f);
    ps->startSize = engine::FloatRange(0.08f, 0.16f);
    ps->startColor = Hex(colour);
    ps->rateOverTime = 0;
    ps->bursts.push_back({0.0f, 40});
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 1.5f;
    ps->gravityModifier = 0.4f;
    e->Add<engine::ParticleRenderer>()->SetSharedMaterial(models::FlatMaterial(Hex(colour)));
  }
}
}  // namespace

void RegisterCameraRigController() {
  auto controller = std::make_shared<engine::AnimatorController>("CameraRig");
  controller->AddParameter(PlayerSpace::PlayerCameraController::kNormalizedTime, engine::ParameterType::Float);
  const std::shared_ptr<engine::AnimationClip> clip = ShakeClip();
  engine::AnimatorState& posed = controller->AddState("Shake");
  posed.clip = clip;
  posed.timeParameter = PlayerSpace::PlayerCameraController::kNormalizedTime;
  // The big shake at the end of a boss's fever comes with the crash of the boss breaking.
  controller->AddState(PlayerSpace::PlayerCameraController::kIntactShake)
      .AddBehaviour<PlaySoundScript>(engine::Assets::Load<engine::AudioClip>(kShakeSound))
      .clip = clip;
  controller->AddTransition(PlayerSpace::PlayerCameraController::kIntactShake, "Shake").ExitTime(1.0f);
  controller->SetDefaultState("Shake");
  engine::AnimatorControllerRegistry::Register(kCameraRigController, controller);
}

UiTransform& MakeCanvas() {
  // The whole reference screen shows at every shape: a taller, wider or landscape window gives
  // the level room around its heads-up screen and panels, never less room within them.
  UiTransform& canvas = kit::ScreenCanvas("Canvas", 0, 0.5f, true);
  kit::Stretch(&kit::Stretch(&canvas, "Popup"), "PopUpWindows");
  return canvas;
}

Player& MakePlayer(UiTransform& canvas, const Vector3& position, const engine::Color& sky, float speed) {
  engine::Entity* e = engine::Entity::Create("Player");
  e->transform().SetPosition(position);
  // The parts are in place before the player's creation runs.
  e->SetActive(false);
  auto* player = e->Add<Player>();
  player->speed = speed;
  player->uiCanvas = canvas.entity().Get<engine::ui::Canvas>();
  player->select_InFightPrefab = engine::Templates::Get(kSelectInFightTemplate);
  player->bowsPool = MakeBowsPool();

  engine::Entity* rig = models::Holder(e, "CameraRig", Vector3(0, kEyeHeight, 0));
  auto* animator = rig->Add<engine::Animator>();
  animator->SetController(engine::AnimatorControllerRegistry::Get(kCameraRigController));
  rig->Add<PlayerSpace::PlayerCameraController>()->animator = animator;
  rig->Add<engine::AudioSource>();  // the shake's sound
  auto* camera = models::Holder(rig, kCamera)->Add<engine::Camera>();
  camera->SetMain(true);
  // The scene's sky material gives the colour; `sky` stands in where a scene has none.
  camera->clearWithSkybox = true;
  camera->backgroundColor = sky;
  // The gun sits low and to the right of the view.
  models::Holder(e, "GunLocation", Vector3(0.26f, kEyeHeight - 0.45f, 1.45f));
  WinParticles(e);
  player->BindFields();
  EquipShots(*player);

  // The touch surface lies under every panel the level opens on the canvas.
  UiTransform& touch = kit::Stretch(&canvas, "TouchImage");
  touch.SetAsFirstSibling();
  player->_TouchImage = &kit::Fill(touch, engine::Color::Clear());
  auto* trigger = touch.entity().Add<engine::ui::EventTrigger>();
  engine::Ref<Player> self = player;
  trigger->SetCallback(engine::ui::EventTrigger::Event::Down, [self](engine::ui::PointerData& data) {
    if (Player* p = self.Get()) p->OnTouchDown(data.position);
  });
  trigger->SetCallback(engine::ui::EventTrigger::Event::Up, [self](engine::ui::PointerData&) {
    if (Player* p = self.Get()) p->OnTouchUp();
  });
  e->SetActive(true);
  return *player;
}

}  // namespace content::shooting_rig
