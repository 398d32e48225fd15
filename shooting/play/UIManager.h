#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/PanelType.h"

// The shooting scenes' panel manager, kept across scenes once a shooting scene made it. Opening
// a kind logs it, makes it the current kind and keeps it in `opened`, in order; the panels
// themselves are not built here.
class UIManager : public engine::Component {
 public:
  static inline engine::Ref<UIManager> _instance;
  // The kind opened last (One: none).
  GamEnum::PanelType panelType = GamEnum::PanelType::One;
  // Every kind asked for, in order.
  std::vector<GamEnum::PanelType> opened;

  UIManager() = default;
  UIManager(const UIManager&) = default;

  void OnCreate() override;

  void OpenPanel(GamEnum::PanelType panelType);
};
