#pragma once

#include "shooting/play/UIbBasic.h"

// The plain panel: opening shows it stretched over its parent, closing hides it.
class UIbBasicHelp : public UIbBasic {
 public:
  UIbBasicHelp() = default;
  UIbBasicHelp(const UIbBasicHelp&) = default;

  void OPenPnael() override;
  void ClosePanel() override;
  void ResetPnael() override {}
  void EventAdd() override {}

  // Anchored position and size delta (0, 0) on the panel's rectangle.
  void SetRextTransform();
};
