/*
 * Holds the shooting scenes' templates, names and pictures, filled by the Add methods and read by
 * the Get methods. Templates are filed under their entity names, panels under their kind and level
 * pieces under their wave kind. Some steps add to what is there and others replace it, so a second
 * registration acts differently from list to list. Hard rally barriers also keep a record of
 * recent draws, which makes that lookup change state.
 */
#include "foundation/ResourceMananger.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void ResourceMananger::OnFirstFrame() { engine::KeepAcrossScenes(&entity()); }

namespace {
// Counts a registration step in LoadingCount for as long as it runs, on every way out.
class LoadingStep {
 public:
  explicit LoadingStep(int& count) : count_(count) { ++count_; }
  ~LoadingStep() { --count_; }
  // A copy would lower the count a second time for one increment, so copying is ruled out.
  LoadingStep(const LoadingStep&) = delete;
  LoadingStep& operator=(const LoadingStep&) = delete;

 private:
  int& count_;
};

// Empty references are skipped, and a name already in the map keeps its first prefab.
void AddByName(ResourceMananger::TemplateMap& map, const ResourceMananger::Templates& list) {
  for (const auto& ref : list)
    if (engine::Entity* prefab = ref.Get()) map.try_emplace(prefab->name(), prefab);
}

engine::Entity* Find(const ResourceMananger::TemplateMap& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.Get();
}

// The picture's file name as a number; pictures whose names are no numbers sort after the others.
std::optional<long long> NumericName(const engine::Sprite& sprite) {
  // Only the part after the last slash counts, and all of it must be digits with at most a leading
  // minus: "icons/12" gives 12, while "icons/12a" gives nothing.
  const std::string& path = sprite.name();
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  long long value = 0;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, value);
  if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string RandomOf(const ResourceMananger::Names& names) {
  if (!names || names->empty()) return {};
  // This counts on Range leaving out its upper bound, since an index equal to size() would be past
  // the end.
  return (*names)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names->size())))];
}
}  // namespace

void ResourceMananger::AddEnvironment(const Templates& list) {
  LoadingStep step(LoadingCount);
  _EnvironmentNames = std::vector<std::string>();
  for (const auto& ref : list) {
    engine::Entity* prefab = ref.Get();
    if (!prefab || EnvironmentPrefabDic.count(prefab->name())) continue;
    EnvironmentPrefabDic.emplace(prefab->name(), prefab);
    _EnvironmentNames->push_back(prefab->name());
  }
}

void ResourceMananger::AddRallyBarrierName(const Names& list) {
  LoadingStep step(LoadingCount);
  if (!list) return;
  _RallyBarrierNames = list;
  // The product is cut to a whole number: 10 names give 8, 4 names give 3, and a single name gives
  // 0.
  _RepeatCount = static_cast<int>(static_cast<double>(list->size()) * 0.8);
}

void ResourceMananger::LoadGunsNoArmsObj() {
  LoadingStep step(LoadingCount);
  // The models are loaded once; later calls keep the list already built.
  if (!GunsNoArmsObj.empty()) return;
  Templates models;
  // Model n lands at index n - 1, so "GunsNoArms/1" is at 0 and "GunsNoArms/40" at 39. Each number
  // appends one entry whatever the load gives, which keeps the later indices in step.
  for (int n = 1; n <= kGunsNoArmsCount; ++n)
    models.emplace_back(engine::Assets::Load<engine::Entity>(kGunsNoArmsFolder + std::to_string(n)).get());
  GunsNoArmsObj = std::move(models);
}

void ResourceMananger::AddBarrierPrefab(const Templates& list) {
  LoadingStep step(LoadingCount);
  AddByName(BarrierPrefabDic, list);
}

void ResourceMananger::AddTargetPrefab(const Templates& list) {
  LoadingStep step(LoadingCount);
  AddByName(TargetPrefabDic, list);
}

void ResourceMananger::AddLevelPrefab(const std::vector<LevelBasicData>& list) {
  LoadingStep step(LoadingCount);
  std::vector<LevelBasicData> diamond, common;
  for (const LevelBasicData& piece : list)
    (piece.WaveType == GamEnum::WaveType::Diamond ? diamond : common).push_back(piece);
  // Both lists are replaced, not extended, so pointers obtained from GetLevelPrefab before this
  // call must not be used after it. Any piece that is not Diamond has gone to Common.
  levelPrefabObjs[GamEnum::WaveType::Diamond] = std::move(diamond);
  levelPrefabObjs[GamEnum::WaveType::Common] = std::move(common);
}

void ResourceMananger::AddUIpanel(const std::vector<PanelData>& list) {
  LoadingStep step(LoadingCount);
  // The first template registered for a panel kind stays; later ones for the same kind are
  // ignored.
  for (const PanelData& panel : list) UiDic.try_emplace(panel.iD, panel.Prefab);
}

void ResourceMananger::AddHeadIcon(const Pictures& list) {
  LoadingStep step(LoadingCount);
  Pictures sorted;
  for (const auto& picture : list)
    if (picture) sorted.push_back(picture);
  // A badly named picture is reported but kept; the sort below puts it at the end.
  for (const auto& picture : sorted)
    if (!NumericName(*picture))
      engine::Log::Error("ResourceMananger: avatar \"" + picture->name() + "\" is not named by a number");
  // The order fixes which picture each GetHeadIcon index means. Comparing numbers puts "2" before
  // "10", which comparing text would not. Pictures with equal numbers keep their order in the
  // list.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    const auto na = NumericName(*a), nb = NumericName(*b);
    if (na && nb) return *na < *nb;
    if (na || nb) return na.has_value();
    return a->name() < b->name();
  });
  _HeadIcon = std::move(sorted);
}

void ResourceMananger::AddParticles(const Templates& list) {
  // An empty list leaves the earlier effects alone, while any other list replaces them all.
  if (list.empty()) return;
  _Particles.clear();
  AddByName(_Particles, list);
}

void ResourceMananger::AddDiamondBarrierName(const Names& list) {
  if (list) _DiamondBarrierNames = list;
}

void ResourceMananger::AddEasyBarrierName(const Names& list) {
  if (list) _EasyBarrierNames = list;
}

engine::Entity* ResourceMananger::GetTargetPrefab(const std::string& name) const {
  engine::Entity* prefab = Find(TargetPrefabDic, name);
  if (!prefab) engine::Log::Error("Enviroment" + name + "未获取到");
  return prefab;
}

engine::Entity* ResourceMananger::GetBarrierPrefab(const std::string& name) const {
  engine::Entity* prefab = Find(BarrierPrefabDic, name);
  if (!prefab) engine::Log::Error("Enviroment" + name + "未获取到");
  return prefab;
}

engine::Entity* ResourceMananger::GetEnvironmentPrefab(const std::string& name) const {
  engine::Entity* prefab = Find(EnvironmentPrefabDic, name);
  if (!prefab) engine::GameLog::Info("Environment没找到");
  return prefab;
}

// A miss is silent here, unlike in the other template lookups, so the caller just gets null.
engine::Entity* ResourceMananger::GetParticles(const std::string& name) const { return Find(_Particles, name); }

engine::Entity* ResourceMananger::GetPanel(GamEnum::PanelType type) const {
  auto it = UiDic.find(type);
  // A kind that was registered with an empty reference counts as a miss too.
  engine::Entity* prefab = it == UiDic.end() ? nullptr : it->second.Get();
  if (!prefab) engine::Log::Error("暂未获取面板预设" + GamEnum::NameOf(type));
  return prefab;
}

std::shared_ptr<engine::Sprite> ResourceMananger::GetHeadIcon(int index) const {
  if (_HeadIcon.empty()) return nullptr;
  if (index < 1 || index > static_cast<int>(_HeadIcon.size())) return _HeadIcon.front();
  return _HeadIcon[static_cast<size_t>(index - 1)];
}

std::string ResourceMananger::GetRallyBarrierName(GamEnum::eBarrierTpInRally kind) {
  switch (kind) {
    case GamEnum::eBarrierTpInRally::Easy:
      return RandomOf(_EasyBarrierNames);
    case GamEnum::eBarrierTpInRally::Diamond:
      return RandomOf(_DiamondBarrierNames);
    case GamEnum::eBarrierTpInRally::Hard: {
      // With a count of 0, as a list of one name gives, no hard barrier is drawn.
      if (!_RallyBarrierNames || _RepeatCount <= 0) return {};
      const std::vector<std::string>& names = *_RallyBarrierNames;
      // With 10 names and a count of 8, eight draws in a row give different indices. The ninth
      // finds the record full, clears it and picks from all 10 again, so it may repeat the eighth.
      // Indices are recorded, not names, so a name listed twice can come up twice within a window.
      if (static_cast<int>(_AllreadyGet.size()) >= _RepeatCount) _AllreadyGet.clear();
      // The window is smaller than the list, so a free index always exists.
      int index = 0;
      do {
        index = engine::Random::Range(0, static_cast<int>(names.size()));
      } while (std::find(_AllreadyGet.begin(), _AllreadyGet.end(), index) != _AllreadyGet.end());
      _AllreadyGet.push_back(index);
      return names[static_cast<size_t>(index)];
    }
  }
  return {};
}

const LevelBasicData* ResourceMananger::GetLevelPrefab(GamEnum::WaveType type, int id) const {
  auto it = levelPrefabObjs.find(type);
  if (it != levelPrefabObjs.end())
    for (const LevelBasicData& piece : it->second)
      if (piece.id == id) return &piece;
  // Reached both when the wave kind has no list and when its list lacks the id.
  engine::Log::Error("未获取关卡");
  return nullptr;
}

std::string ResourceMananger::GetRandomEnvironmentName(const std::string& except) const {
  // If `except` is the only environment, this list stays empty and RandomOf gives empty text.
  std::vector<std::string> names;
  if (_EnvironmentNames)
    for (const std::string& name : *_EnvironmentNames)
      if (name != except) names.push_back(name);
  return RandomOf(names);
}
