#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/ResourceRecords.h"

// The shooting scenes' resource lists (set up by the scene), handed to ResourceMananger when the
// component is created. Kept across scene changes.
class Resource : public engine::Component {
 public:
  using Templates = std::vector<engine::Ref<engine::Entity>>;
  using Names = std::optional<std::vector<std::string>>;

  Templates Enviroments;
  Templates TargetPrefab;
  Templates BarrierPrefab;
  std::vector<LevelBasicData> LevelPrefab;
  std::vector<PanelData> PanelPrefab;
  Names EasyBarrierNames;
  Names DiamondBarrierNames;
  Names RallyBarrierNames;
  std::vector<std::shared_ptr<engine::Sprite>> HeadIcon;
  Templates Particles;

  void OnCreate() override;
};
