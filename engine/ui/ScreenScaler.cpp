/*
 * Works out a canvas scale from the screen size and the reference resolution. Each setter stores a
 * value limited to its usable range and then refreshes the canvas, so a change shows at once.
 */
#include "engine/ui/ScreenScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void ScreenScaler::SetReferenceResolution(const Vector2& r) {
  reference_ = Vector2(std::max(1.0f, r.x), std::max(1.0f, r.y));
  RefreshCanvas();
}

void ScreenScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  RefreshCanvas();
}

void ScreenScaler::SetExpand(bool on) {
  expand_ = on;
  RefreshCanvas();
}

float ScreenScaler::ScaleFactor(float screenWidth, float screenHeight) const {
  if (expand_) return std::min(std::max(1.0f, screenWidth) / reference_.x, std::max(1.0f, screenHeight) / reference_.y);
  // The floors of 1 keep the logarithms finite. A 2160 by 960 screen against 1080 by 1920 gives 1
  // and -1, so a match of 0.5 yields exp2(0) = 1.
  const float logWidth = std::log2(std::max(1.0f, screenWidth) / reference_.x);
  const float logHeight = std::log2(std::max(1.0f, screenHeight) / reference_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

float ScreenScaler::scaleFactor() const {
  return ScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void ScreenScaler::RefreshCanvas() {
  if (!isActiveAndEnabled()) return;
  if (Canvas* c = entity().Get<Canvas>())
    if (c->isActiveAndEnabled()) c->Refresh();
}

void ScreenScaler::OnEnabled() { RefreshCanvas(); }
// Refreshes the canvas directly, since RefreshCanvas does nothing once this component is no longer
// active and enabled.
void ScreenScaler::OnDisabled() {
  if (Canvas* c = entity().Get<Canvas>())
    if (c->isActiveAndEnabled()) c->Refresh();
}

}  // namespace engine::ui
