/*
 * Shrinks a panel's rectangle once, on the first frame, when the screen is tall enough.
 */
#include "foundation/ScrollUguiPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"

bool ScrollUguiPanel::IsTallScreen(float screenWidth, float screenHeight) {
  // 2400 by 1080 gives 2.22 and counts as tall; 1920 by 1080 gives 1.78 and does not.
  return screenWidth > 0 && screenHeight / screenWidth >= 2.0f;
}

void ScrollUguiPanel::OnFirstFrame() {
  if (!selfRect) selfRect = dynamic_cast<engine::ui::UiTransform*>(&transform());
  if (!IsTallScreen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()))) return;
  if (engine::ui::UiTransform* rect = selfRect.Get()) rect->SetSizeDelta({0, -200});
}
