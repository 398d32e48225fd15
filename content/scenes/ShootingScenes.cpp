#include "content/scenes/ShootingScenes.h"

#include <cstdio>
#include <memory>

#include "content/models/ModelKit.h"
#include "content/scenes/FreeMoveScene.h"
#include "content/scenes/GunRange.h"
#include "content/scenes/RunServices.h"
#include "content/scenes/ShootingRig.h"
#include "content/templates/ArenaTemplates.h"
#include "content/templates/FreeMoveTemplates.h"
#include "content/templates/ShootingTemplates.h"
#include "content/templates/ShotTemplates.h"
#include "content/templates/StaminaTemplates.h"
#include "content/templates/TipsTemplates.h"
#include "content/templates/TrackTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/TiliManager.h"
#include "merge/ComposeGameController.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/play/UIManager.h"

namespace content {

namespace {
using engine::Vector3;

// One step of building a scene from its row. The scenes differ only in their rows; the gun
// range leaves out the level's waves.
using Step = void (*)(const ShootingSceneRow&);

// The record is saved on focus loss and quit here too; loading a scene sets normal speed.
void SaveAndSpeed(const ShootingSceneRow&) {
  TiliManager::RequestTimeScale(1);
  engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
}

// Kept across scenes by the first shooting scene that makes them. A level started without the
// home scene reads the economy's tables (its gun table, income and prices) from a copy made from
// the save and the tables.
void PersistentServices(const ShootingSceneRow&) {
  GameManager::Instance();
  PlaceRunServices();
  ComposeGameController::KeepFromTables();
  if (!ObjectPool::Instance()) engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
  PlaceResource(true);
}

// The sky's colour lives in a tint the boss fever can dim.
void Sky(const ShootingSceneRow& row) {
  engine::RenderSettings::SetAmbientColor(Hex(row.ambient));
  auto sky = std::make_shared<engine::Material>("Sky");
  sky->SetColor("_Tint", Hex(row.sky));
  engine::RenderSettings::SetSkybox(sky);
}

void Fog(const ShootingSceneRow& row) {
  const bool fog = row.fogNear < row.fogFar;
  engine::RenderSettings::SetFog(fog);
  if (!fog) return;
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor(Hex(row.haze));
  engine::RenderSettings::SetFogRange(row.fogNear, row.fogFar);
}

void Sun(const ShootingSceneRow& row) {
  engine::Entity* sun = engine::Entity::Create("Directional Light");
  sun->transform().SetEulerAngles(Vector3(row.sunPitch, row.sunYaw, 0));
  auto* light = sun->Add<engine::Light>();
  light->intensity = row.sunIntensity;
  light->color = Hex(row.sunColour);
}

// The land the track is laid on, reaching past the fog.
void Ground(const ShootingSceneRow& row) {
  models::Part(nullptr, "Ground", models::Shape::Plane, Hex(row.ground), Vector3(0, -0.12f, 150), Vector3(40, 1, 40));
}

void PanelManager(const ShootingSceneRow&) {
  if (!UIManager::_instance) engine::Entity::Create("UIManager")->Add<UIManager>();
  // The network and no-video notices of the level's panels show over the level.
  PlaceTipsManager();
}

// The level's waves on the row's track, built before the player opens the first.
void Waves(const ShootingSceneRow& row) {
  engine::Entity* e = engine::Entity::Create("LoadWave");
  e->SetActive(false);
  auto* loader = e->Add<LoadWave>();
  loader->PrepabWave = engine::Templates::Get(kWaveTemplate);
  loader->ScenePrefab = engine::Templates::Get(std::string(kEnvironmentFolder) + "/" + row.environment);
  loader->barrierMaterial = models::FlatMaterial(Hex(row.barrierTint));
  if (GameManager::Instance()->LevelType == GamEnum::eLevelType::Arena) PlaceArenaLanes(*loader);
  e->SetActive(true);
}

// The stamina bar goes on the scene's canvas under its pop-up layer (the gun choice) and the
// result and try-again panels it opens.
void CanvasPlayerAndMeter(const ShootingSceneRow& row) {
  engine::ui::UiTransform& canvas = shooting_rig::MakeCanvas();
  shooting_rig::MakePlayer(canvas, Vector3(0, 0, 0), Hex(row.sky), row.playerSpeed);
  PlaceStaminaMeter(canvas, canvas.Child("Popup"));
}

// In the order the header gives.
constexpr Step kSteps[] = {SaveAndSpeed, PersistentServices,  Sky, Fog, Sun, Ground, PanelManager,
                           Waves,        CanvasPlayerAndMeter};

void BuildShootingScene(const ShootingSceneRow& row, bool waves = true) {
  for (Step step : kSteps)
    if (waves || step != Waves) step(row);
}
}  // namespace

const std::vector<ShootingSceneRow>& ShootingSceneRows() {
  static const std::vector<ShootingSceneRow> rows = [] {
    // clang-format off
    // sky, haze, ground, ambient, sun pitch, sun yaw, barrier tint, sun colour, sun intensity,
    // fog near, fog far (no fog when near is not below far); every player runs at the same speed
    std::vector<ShootingSceneRow> looks = {
      {0x7EC8F2, 0xDCEFFA, 0x7FB069, 0x8A93A8, 50, -30, 0x969AA5, 0xFFFFFF, 1.1f, 40, 160},
      {0xB5C7DB, 0xE8D8C4, 0xB0642E, 0x9A8A7A, 35, 40, 0x7A8A9A, 0xFFE2B8, 1.0f, 30, 130},
      {0xF6E2B0, 0xF7EBD0, 0xE2C27E, 0xA89880, 65, -10, 0xB0703A, 0xFFF4DA, 1.25f, 60, 200},
      {0x9AD4F5, 0xE6F3FA, 0x8DBB6E, 0x8F96A6, 42, 25, 0xE0734F, 0xFFFFFF, 1.1f, 40, 160},
      {0xC9DCEB, 0xEEF3F8, 0xF2F5F8, 0xA8B4C8, 30, -45, 0x4F6A8A, 0xE8F0FF, 0.9f, 15, 90},
      {0x8FB8DE, 0xC8D6E4, 0x7A7F89, 0x8A8E98, 55, 60, 0xD8B03A, 0xFFFFFF, 1.1f, 50, 180},
      {0x141A33, 0x1E2442, 0x2B2F3A, 0x4A4E6A, 70, 0, 0x5A6AFF, 0xA8B4FF, 0.6f, 30, 120},
      {0x45B8F0, 0xCDEBF8, 0xF0E0B0, 0x9AA4B0, 60, 30, 0xFF7A5A, 0xFFFFF0, 1.2f, 80, 240},
      {0x4A2424, 0x5A2A20, 0x3A2E2E, 0x6A4040, 40, -20, 0x606060, 0xFF9A60, 1.0f, 20, 110},
      {0xE8A877, 0xF0C8A0, 0xB5562F, 0x9A7A6A, 25, -70, 0x8A5A3A, 0xFFD0A0, 1.1f, 50, 170},
      {0x9BD3B0, 0xB8E0C4, 0x2F6B2F, 0x7A9A80, 60, 15, 0xA0784A, 0xF0FFE8, 1.0f, 20, 100},
      {0xD8C8F0, 0xEDE4F8, 0xA990D0, 0x9A90B0, 45, -35, 0x6A5A9A, 0xFFF0FF, 1.1f, 40, 150},
      {0x7FD6F0, 0xD8F4FA, 0xBFE8F2, 0x9AB8C8, 35, 50, 0x3A7AB0, 0xE0F8FF, 1.15f, 30, 140},
      {0xA4D8F0, 0xF0E8C8, 0xC9B458, 0x9A9A80, 50, -50, 0xC8372D, 0xFFF8E0, 1.2f, 60, 200},
      {0xF08A5D, 0xE8A080, 0x5A4A6A, 0x8A6A7A, 12, 80, 0x4A3A6A, 0xFFA070, 1.0f, 40, 150},
      {0x8A9A7A, 0x9AA88A, 0x4E5A3A, 0x6A7060, 40, 20, 0x5A6A4A, 0xD8E0C0, 0.8f, 10, 70},
      {0xF6D6E2, 0xFBEAF0, 0x9CC98A, 0xB0A0A8, 50, -25, 0xD86A9A, 0xFFF0F4, 1.1f, 40, 160},
      {0x05070F, 0x05070F, 0x8E8E96, 0x30303A, 20, -60, 0xB0B0B8, 0xF0F0FF, 1.3f, 200, 200},
      {0xB0A89A, 0xA8A090, 0x5D5A55, 0x7A766E, 45, 10, 0xC9A23A, 0xE8E0D0, 0.9f, 15, 95},
      {0x3F8FC0, 0x9ACBE8, 0x2A6FA8, 0x8098B0, 55, -15, 0x9A7A52, 0xFFFFFF, 1.15f, 60, 220},
      {0xD98C5F, 0xC87A50, 0xA4492C, 0x8A5A48, 30, 35, 0x7A4A3A, 0xFFC8A0, 1.0f, 35, 140},
      {0x1A0B2E, 0x2A1040, 0x201040, 0x5A3A7A, 60, 0, 0x3FF0FF, 0xD0A0FF, 0.7f, 25, 120},
      {0xF3C46B, 0xF6D89A, 0xC8A45A, 0xA8906A, 18, -80, 0x8A6A3A, 0xFFD890, 1.15f, 50, 180},
      {0xBDEFE0, 0xE4F8F0, 0x6FCF97, 0x90B0A8, 55, 40, 0x2F9F7F, 0xFFFFFF, 1.1f, 40, 160},
      {0x5A6270, 0x6A7280, 0x4F6B4F, 0x5A6068, 50, -10, 0x8A9098, 0xC8D0D8, 0.75f, 12, 80},
      {0x87E0FF, 0xD8F6FF, 0xFF9EC4, 0xC0A8C8, 45, 20, 0x6FD8FF, 0xFFFFFF, 1.2f, 50, 180},
      {0xF2B27E, 0xF7DCC4, 0xB59B6A, 0x9C8F86, 20, -60, 0x6F8FD8, 0xFFE0C0, 1.1f, 40, 160},
      {0x5E96E0, 0xB8D4F0, 0x6B8E4E, 0x8A96A8, 50, 25, 0xE8E8EE, 0xFFFFFF, 1.1f, 50, 200},
      {0x40C8C0, 0xB8ECE4, 0xD8C89A, 0x90B4B0, 60, -40, 0xFF9A4A, 0xFFFFF0, 1.2f, 60, 220},
      {0x72BDEB, 0xD8EEF9, 0x3C8D4B, 0x8A98AE, 75, 0, 0xE8E8F0, 0xF0F4FF, 1.0f, 80, 220},
      {0xE9D8B4, 0xEFE2C8, 0xC7A97A, 0xA89880, 60, 30, 0x9A7A52, 0xFFF4E0, 1.2f, 70, 220},
    };
    // clang-format on
    for (size_t i = 0; i < looks.size(); ++i) {
      char track[16];
      looks[i].number = static_cast<int>(i) + 1;
      std::snprintf(track, sizeof track, "Env_%02d", looks[i].number);
      looks[i].environment = track;
    }
    return looks;
  }();
  return rows;
}

void RegisterShootingScenes() {
  // Every shooting scene's fog is linear: with the mode known from the start (fog stays off
  // until a level turns it on), the window builds that fog's mesh programs on the screens before
  // the first level instead of in its first frame.
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  RegisterStaminaTemplates();
  RegisterShotTemplates();
  shooting_rig::RegisterCameraRigController();
  RegisterTrackTemplates();
  RegisterArenaTemplates();
  for (const ShootingSceneRow& row : ShootingSceneRows())
    engine::Scenes::Register(row.Name(), [row] { BuildShootingScene(row); });
  engine::Scenes::Register(gun_range::kScene, [row = ShootingSceneRows().front()] {
    BuildShootingScene(row, false);
    gun_range::Lay();
  });
  RegisterFreeMoveTemplates();
  engine::Scenes::Register(free_move::kScene, [row = ShootingSceneRows().front()] {
    BuildShootingScene(row, false);
    free_move::Lay();
  });
}

}  // namespace content
