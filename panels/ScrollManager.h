#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollView.h"

// Shows only the items of a list whose world position lies inside a window (y, or x with IsX).
class ScrollManager : public engine::Component {
 public:
  engine::Ref<engine::ui::ScrollView> scroRect;
  engine::Ref<engine::Entity> group;        // not read
  engine::Ref<engine::Entity> prefab_item;  // not read
  int maxCount = 200;                       // not read
  bool IsX = false;
  std::vector<engine::Ref<engine::Entity>> list;
  float scroRect_MinHight = 0, scroRect_MinLength = 0, scroRect_MaxHight = 0, scroRect_MaxLength = 0;

  ScrollManager() = default;
  ScrollManager(const ScrollManager&) = default;

  void OnFirstFrame() override;
  void CreateAchieve(engine::Entity* item);
  void VCValueChanged();
  void CheckPos(engine::Transform& t);
  static void ShowItem(engine::Entity* item);
  static void HideItem(engine::Entity* item);
};
