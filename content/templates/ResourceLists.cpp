/*
 * Fills a scene's Resource object with the templates, level pieces, panels, particles and avatars
 * it draws on. One table ties each template list to its folder and name source, and both the
 * filling and the listing of paths walk it, so a new row reaches both. PlaceResource decides
 * whether a scene needs a new object, creates it switched off, fills it and then activates it. The
 * home screen's variant carries avatars only.
 */
#include "content/art/Catalogue.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "foundation/Resource.h"
#include "shooting/play/UIbBasic.h"

namespace content {

namespace {
// The template lists in the order the scene asks for them.
struct List {
  // A pointer to member, so that several rows can feed the same list of whichever Resource is
  // being filled.
  Resource::Templates Resource::*list;
  const char* folder;
  std::vector<std::string> (*names)();
};
// Rows with the same list append one after another, so their order here is the order of the
// entries: boss targets, moving boss targets, then plain targets.
const List kLists[] = {
    {&Resource::Enviroments, kEnvironmentFolder, EnvironmentNames},
    {&Resource::TargetPrefab, kBossTargetFolder, BossTargetNames},
    {&Resource::TargetPrefab, kBossTargetFolder, MovingBossTargetNames},
    {&Resource::TargetPrefab, kTargetFolder, TargetNames},
    {&Resource::BarrierPrefab, kEasy1Folder, Easy1BarrierNames},
    {&Resource::BarrierPrefab, kEasy2Folder, Easy2BarrierNames},
    {&Resource::BarrierPrefab, kCubeFolder, CubeBarrierNames},
    {&Resource::BarrierPrefab, kNotCubeFolder, FrameBarrierNames},
    {&Resource::BarrierPrefab, kRallyFolder, RallyBarrierNames},
    {&Resource::BarrierPrefab, kDiamondFolder, DiamondBarrierNames},
    {&Resource::BarrierPrefab, kSwingFolder, SwingBarrierNames},
    {&Resource::BarrierPrefab, kPathFolder, PathBarrierNames},
    {&Resource::BarrierPrefab, kFairFolder, FairBarrierNames},
    {&Resource::BarrierPrefab, kPickUpFolder, PickUpNames},
};
constexpr GamEnum::PanelType kPanels[] = {GamEnum::PanelType::GameOverPanel, GamEnum::PanelType::TryAgainUI,
                                          GamEnum::PanelType::MainUI, GamEnum::PanelType::LevelUpGiveCoinPanel};

std::string PathOf(const char* folder, const std::string& name) { return std::string(folder) + "/" + name; }

void AddTemplates(Resource::Templates& out, const char* folder, const std::vector<std::string>& names) {
  // A name without a template is skipped and leaves no gap, so positions in the list need not
  // match positions in the names.
  for (const std::string& name : names)
    if (engine::Entity* prefab = engine::Templates::Get(PathOf(folder, name))) out.emplace_back(prefab);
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
  // Any folder not named above counts as a target, so a new kind of piece needs its own line here.
  return GamEnum::WaveType::Targte;
}
}  // namespace

void FillResourceLists(Resource& resource) {
  // Entries are appended and nothing is cleared first, so filling the same object twice would
  // double its lists.
  for (const List& l : kLists) AddTemplates(resource.*l.list, l.folder, l.names());
  resource.EasyBarrierNames = Join({Easy1BarrierNames(), Easy2BarrierNames()});
  resource.RallyBarrierNames = Join({CubeBarrierNames(), FrameBarrierNames(), RallyBarrierNames(), SwingBarrierNames(),
                                     PathBarrierNames(), FairBarrierNames()});
  resource.DiamondBarrierNames = Join({DiamondBarrierNames(), PickUpNames()});
  for (const std::string& path : LevelPiecePaths()) {
    const std::string folder = path.substr(0, path.find('/'));
    // A path such as "Boss/12" splits into the folder "Boss" and the id 12. The part after the
    // slash must begin with a number, or stoi throws.
    const int id = std::stoi(path.substr(path.find('/') + 1));
    if (engine::Entity* prefab = engine::Templates::Get(path))
      resource.LevelPrefab.emplace_back(id, KindOf(folder), prefab);
  }
  for (GamEnum::PanelType type : kPanels)
    // Only templates that are panels: the others are pictures still waiting for their panels.
    if (engine::Entity* prefab = engine::Templates::Get(PathOf(kPanelFolder, GamEnum::NameOf(type))))
      if (prefab->Get<UIbBasic>()) resource.PanelPrefab.push_back(PanelData{type, prefab});
  resource.HeadIcon = AvatarSprites();
  AddTemplates(resource.Particles, kParticleFolder, ParticleNames());
}

void PlaceResource(bool levels) {
  // For the home screen any Resource already present is enough. A shooting scene stops only at one
  // that has targets, so the home screen's object, which holds avatars alone, does not keep it
  // from placing a full one.
  for (const Resource* placed : engine::FindAll<Resource>(true))
    if (!levels || !placed->TargetPrefab.empty()) return;
  // The home screen's lists go with its scene: a shooting scene still places its own.
  engine::Entity* e = levels
                          ? engine::Entity::Create("Resource")
                          : engine::Entity::Create("Resource", &engine::Entity::Create("HomeResources")->transform());
  // Switched off before the component is added, so that it becomes active only with its lists
  // filled.
  e->SetActive(false);
  auto* resource = e->Add<Resource>();
  if (levels)
    FillResourceLists(*resource);
  else
    resource->HeadIcon = AvatarSprites();
  e->SetActive(true);
}

std::vector<std::shared_ptr<engine::Sprite>> AvatarSprites() {
  std::vector<std::shared_ptr<engine::Sprite>> out;
  // Avatars are numbered from 1 and missing pictures are left out: if number 2 has none, number 3
  // moves to index 1.
  for (int n = 1; n <= kAvatarCount; ++n)
    if (auto sprite = PictureNamed(AvatarName(n))) out.push_back(sprite);
  return out;
}

// Gives the paths in the order FillResourceLists asks for them, without checking that a template
// exists. A list added there outside the table must be added here as well.
std::vector<std::string> ResourceListPaths() {
  std::vector<std::string> out;
  for (const List& l : kLists)
    for (const std::string& name : l.names()) out.push_back(PathOf(l.folder, name));
  for (const std::string& path : LevelPiecePaths()) out.push_back(path);
  for (GamEnum::PanelType type : kPanels) out.push_back(PathOf(kPanelFolder, GamEnum::NameOf(type)));
  for (const std::string& name : ParticleNames()) out.push_back(PathOf(kParticleFolder, name));
  return out;
}

}  // namespace content
