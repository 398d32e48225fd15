/*
 * Runs the click list through Press, for pointer clicks and code alike.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerClick(PointerData&) { Press(); }

}  // namespace engine::ui
