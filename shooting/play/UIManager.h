#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/PanelType.h"
#include "shooting/play/UIbBasic.h"

// The shooting scenes' panel manager, kept across scenes once a shooting scene made it. It opens
// the few panels of a level by kind: one panel per kind, made from the kind's template on first
// opening (under the player's canvas when the level has its player) and reused after that. The
// player empties the registry when a level begins, so each level makes its panels afresh.
class UIManager : public engine::Component {
 public:
  std::map<GamEnum::PanelType, engine::Ref<UIbBasic>> UIDic;
  static inline engine::Ref<UIManager> _instance;
  // The kind opened last (One: none).
  GamEnum::PanelType panelType = GamEnum::PanelType::One;
  engine::Ref<engine::Transform> tempParent;
  // A player with its camera controller was found at the last opening.
  bool isGetPlayerCam = false;

  UIManager() = default;
  UIManager(const UIManager&) = default;

  void OnCreate() override;

  // Makes or reuses the kind's panel and opens it. A kind whose template is missing, or whose
  // template is no panel, opens nothing (logged).
  void OpenPanel(GamEnum::PanelType panelType);
  // Closes the current panel and the given one, then reopens the player's input.
  void ClosePnael(GamEnum::PanelType panelType);
  // Closes every registered panel.
  void ClsoeUsePanel();
  // Unregisters, closes and destroys the kind's panel.
  void RemovePanel(GamEnum::PanelType panelType);
  // Registers a panel unless the kind has one.
  void AddPanel(GamEnum::PanelType panelType, UIbBasic* panel);
  // Forgets every registered panel (they went with the previous level's scene).
  void CleanPanel();

  // The registered panel of a kind, or null.
  UIbBasic* PanelOf(GamEnum::PanelType panelType) const;
};
