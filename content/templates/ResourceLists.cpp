#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "foundation/Resource.h"
#include "shooting/play/UIbBasic.h"

namespace content {

namespace {
void AddTemplates(Resource::Templates& out, const char* folder, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (engine::Entity* prefab = engine::Templates::Get(std::string(folder) + "/" + name)) out.emplace_back(prefab);
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> lists) {
  std::vector<std::string> out;
  for (const auto& list : lists) out.insert(out.end(), list.begin(), list.end());
  return out;
}

GamEnum::WaveType KindOf(const std::string& folder) {
  if (folder == "Diamond") return GamEnum::WaveType::Diamond;
  if (folder == "Barrier") return GamEnum::WaveType::Barrier;
  if (folder == "Boss") return GamEnum::WaveType::Boss;
  return GamEnum::WaveType::Targte;
}
}  // namespace

void FillResourceLists(Resource& resource) {
  AddTemplates(resource.Enviroments, kEnvironmentFolder, EnvironmentNames());
  AddTemplates(resource.TargetPrefab, kBossTargetFolder, BossTargetNames());
  AddTemplates(resource.TargetPrefab, kTargetFolder, TargetNames());
  AddTemplates(resource.BarrierPrefab, kEasy1Folder, Easy1BarrierNames());
  AddTemplates(resource.BarrierPrefab, kEasy2Folder, Easy2BarrierNames());
  AddTemplates(resource.BarrierPrefab, kCubeFolder, CubeBarrierNames());
  AddTemplates(resource.BarrierPrefab, kNotCubeFolder, FrameBarrierNames());
  AddTemplates(resource.BarrierPrefab, kRallyFolder, RallyBarrierNames());
  AddTemplates(resource.BarrierPrefab, kDiamondFolder, DiamondBarrierNames());
  resource.EasyBarrierNames = Join({Easy1BarrierNames(), Easy2BarrierNames()});
  resource.RallyBarrierNames = Join({CubeBarrierNames(), FrameBarrierNames(), RallyBarrierNames()});
  resource.DiamondBarrierNames = DiamondBarrierNames();
  for (const std::string& path : LevelPiecePaths()) {
    const std::string folder = path.substr(0, path.find('/'));
    const int id = std::stoi(path.substr(path.find('/') + 1));
    if (engine::Entity* prefab = engine::Templates::Get(path))
      resource.LevelPrefab.emplace_back(id, KindOf(folder), prefab);
  }
  for (GamEnum::PanelType type : {GamEnum::PanelType::GameOverPanel, GamEnum::PanelType::TryAgainUI,
                                  GamEnum::PanelType::MainUI, GamEnum::PanelType::LevelUpGiveCoinPanel})
    // Only templates that are panels: the others are pictures still waiting for their panels.
    if (engine::Entity* prefab = engine::Templates::Get(std::string(kPanelFolder) + "/" + GamEnum::NameOf(type)))
      if (prefab->Get<UIbBasic>()) resource.PanelPrefab.push_back(PanelData{type, prefab});
  for (const std::string& path : engine::SpriteRegistry::PathsIn(kAvatarFolder))
    if (auto sprite = engine::SpriteRegistry::Get(path)) resource.HeadIcon.push_back(sprite);
  AddTemplates(resource.Particles, kParticleFolder, ParticleNames());
}

}  // namespace content
