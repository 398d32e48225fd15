#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Draws the entity's text (or image) again behind itself, shifted, in the effect colour.
class Outline : public Component {
 public:
  Outline() = default;
  Outline(const Outline&) = default;

  const Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c) { effectColor_ = c; }
  const Vector2& effectDistance() const { return effectDistance_; }
  void SetEffectDistance(const Vector2& d) { effectDistance_ = d; }
  // The outline's alpha is multiplied by the graphic's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine::ui
