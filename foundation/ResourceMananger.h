#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "foundation/MonoSingleton.h"
#include "foundation/ResourceRecords.h"
#include "foundation/eBarrierTpInRally.h"

// The shooting scenes' template registry, kept across scenes. LoadingCount counts registration
// steps in progress; the loading scene runs its bar slowly while it is above 0.
class ResourceMananger : public MonoSingleton<ResourceMananger> {
 public:
  int LoadingCount = 0;
  using Templates = std::vector<engine::Ref<engine::Entity>>;
  using TemplateMap = std::map<std::string, engine::Ref<engine::Entity>>;
  using Names = std::optional<std::vector<std::string>>;
  using Pictures = std::vector<std::shared_ptr<engine::Sprite>>;
  static constexpr int kGunsNoArmsCount = 40;
  static constexpr const char* kGunsNoArmsFolder = "GunsNoArms/";

  // Gun models without arms, index = the gun table's resourceID.
  Templates GunsNoArmsObj;
  TemplateMap BossPrefabDic;
  TemplateMap TargetPrefabDic;
  TemplateMap BarrierPrefabDic;
  TemplateMap EnvironmentPrefabDic;
  // Level pieces under Common and Diamond.
  std::map<GamEnum::WaveType, std::vector<LevelBasicData>> levelPrefabObjs;
  TemplateMap _Particles;
  Names _RallyBarrierNames;
  Names _EnvironmentNames;
  Names _EasyBarrierNames;
  Names _DiamondBarrierNames;
  // Avatars, sorted by their names read as numbers.
  Pictures _HeadIcon;
  // Hard rally barriers drawn before names may repeat.
  int _RepeatCount = 0;
  std::vector<int> _AllreadyGet;
  std::map<GamEnum::PanelType, engine::Ref<engine::Entity>> UiDic;

  // Registration. Every step except the name setters and the effects counts in LoadingCount
  // while it runs, on every path out.
  void AddEnvironment(const Templates& list);
  void AddRallyBarrierName(const Names& list);
  void LoadGunsNoArmsObj();
  void AddBarrierPrefab(const Templates& list);
  void AddTargetPrefab(const Templates& list);
  void AddLevelPrefab(const std::vector<LevelBasicData>& list);
  void AddUIpanel(const std::vector<PanelData>& list);
  void AddHeadIcon(const Pictures& list);
  void AddParticles(const Templates& list);
  void AddDiamondBarrierName(const Names& list);
  void AddEasyBarrierName(const Names& list);

  // Lookups: a miss logs (as each says) and gives none.
  engine::Entity* GetTargetPrefab(const std::string& name) const;
  engine::Entity* GetBarrierPrefab(const std::string& name) const;
  engine::Entity* GetEnvironmentPrefab(const std::string& name) const;
  engine::Entity* GetParticles(const std::string& name) const;
  engine::Entity* GetPanel(GamEnum::PanelType type) const;
  // 1-based; an index outside 1..count gives the first avatar, none when there are none.
  std::shared_ptr<engine::Sprite> GetHeadIcon(int index) const;
  int GetHeadIconCount() const { return static_cast<int>(_HeadIcon.size()); }
  // A barrier name of the kind; empty text when the kind's list gives none.
  std::string GetRallyBarrierName(GamEnum::eBarrierTpInRally kind);
  // The level piece of a wave kind and id; none (logged) on a miss.
  const LevelBasicData* GetLevelPrefab(GamEnum::WaveType type, int id) const;
  // A random environment name other than `except`; empty text when there is none.
  std::string GetRandomEnvironmentName(const std::string& except) const;
  // Starts the hard-barrier no-repeat window afresh.
  void ResetAllreadyGet() { _AllreadyGet.clear(); }

  void OnFirstFrame() override;
};
