#include "content/scenes/ShootingScenes.h"

#include <memory>

#include "content/scenes/GunRange.h"
#include "content/scenes/RunServices.h"
#include "content/scenes/ShootingRig.h"
#include "content/templates/ArenaTemplates.h"
#include "content/templates/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "content/templates/ShotTemplates.h"
#include "content/templates/StaminaTemplates.h"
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
#include "foundation/Resource.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/play/UIManager.h"

namespace content {

namespace {
using engine::Vector3;

// Kept across scenes by the first shooting scene that makes them.
void PersistentServices() {
  GameManager::Instance();
  PlaceRunServices();
  if (!ObjectPool::Instance()) engine::Entity::Create("ObjectPool")->Add<ObjectPool>();
  if (!engine::FindFirst<Resource>()) {
    engine::Entity* e = engine::Entity::Create("Resource");
    e->SetActive(false);
    FillResourceLists(*e->Add<Resource>());
    e->SetActive(true);
  }
}

void Scenery(const ShootingSceneRow& row) {
  engine::RenderSettings::SetAmbientColor(kit::Hex(row.ambient));
  // The sky's colour lives in a tint the boss fever can dim.
  auto sky = std::make_shared<engine::Material>("Sky");
  sky->SetColor("_Tint", kit::Hex(row.sky));
  engine::RenderSettings::SetSkybox(sky);
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
  engine::RenderSettings::SetFogColor(kit::Hex(row.haze));
  engine::RenderSettings::SetFogRange(40, 160);
  engine::Entity* sun = engine::Entity::Create("Directional Light");
  sun->transform().SetEulerAngles(Vector3(row.sunPitch, row.sunYaw, 0));
  sun->Add<engine::Light>()->intensity = 1.1f;
  // The land the track is laid on, reaching past the fog.
  kit::Part(nullptr, "Ground", kit::Shape::Plane, kit::Hex(row.ground), Vector3(0, -0.12f, 150), Vector3(40, 1, 40));
}

// The level's waves on the row's track, built before the player opens the first.
void WaveBuilder(const ShootingSceneRow& row) {
  engine::Entity* e = engine::Entity::Create("LoadWave");
  e->SetActive(false);
  auto* loader = e->Add<LoadWave>();
  loader->PrepabWave = engine::Templates::Get(kWaveTemplate);
  loader->ScenePrefab = engine::Templates::Get(std::string(kEnvironmentFolder) + "/" + row.environment);
  loader->barrierMaterial = kit::FlatMaterial(kit::Hex(row.barrierTint));
  if (GameManager::Instance()->LevelType == GamEnum::eLevelType::Arena) PlaceArenaLanes(*loader);
  e->SetActive(true);
}

// `waves`: the level's waves from the table (the gun range lays its own course instead).
void BuildShootingScene(const ShootingSceneRow& row, bool waves = true) {
  TiliManager::RequestTimeScale(1);
  engine::Entity::Create("SaveManager")->Add<SaveManagerCom>();
  PersistentServices();
  if (engine::Entity* meter = engine::Templates::Get(kStaminaBarTemplate)) engine::Clone(*meter);
  Scenery(row);
  if (!UIManager::_instance) engine::Entity::Create("UIManager")->Add<UIManager>();
  if (waves) WaveBuilder(row);
  engine::ui::UiTransform& canvas = shooting_rig::MakeCanvas();
  shooting_rig::MakePlayer(canvas, Vector3(0, 0, 0), kit::Hex(row.sky), row.playerSpeed);
}
}  // namespace

const std::vector<ShootingSceneRow>& ShootingSceneRows() {
  // number, sky, haze, ground, ambient, sun pitch, sun yaw, player speed, track, barrier tint
  static const std::vector<ShootingSceneRow> rows = {
      {1, 0x7EC8F2, 0xDCEFFA, 0x7FB069, 0x8A93A8, 50, -30, 20, "Env_01", 0x969AA5},
      {4, 0x9AD4F5, 0xE6F3FA, 0x8DBB6E, 0x8F96A6, 42, 25, 20, "Env_02", 0xE0734F},
      {27, 0xF2B27E, 0xF7DCC4, 0xB59B6A, 0x9C8F86, 20, -60, 20, "Env_05", 0x6F8FD8},
      // The arena's two ranges.
      {30, 0x8E7BD6, 0xD9D0F2, 0x6F8F5E, 0x9A94B0, 35, 20, 20, "Env_01", 0x969AA5},
      {31, 0x5FB6C9, 0xCDEBF0, 0x9C8A63, 0x8E98A4, 55, -40, 20, "Env_02", 0xE0734F},
  };
  return rows;
}

void RegisterShootingScenes() {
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
}

}  // namespace content
