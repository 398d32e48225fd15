/*
 * Shows and hides a panel by switching its entity, resetting its rectangle at each showing.
 */
#include "shooting/play/UIbBasicHelp.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiTransform.h"

void UIbBasicHelp::OPenPnael() {
  entity().SetActive(true);
  SetRextTransform();
}

void UIbBasicHelp::ClosePanel() { entity().SetActive(false); }

void UIbBasicHelp::SetRextTransform() {
  // A panel with any other transform keeps its place and size.
  if (auto* rect = dynamic_cast<engine::ui::UiTransform*>(&transform())) {
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
  }
}
