#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"

namespace content::kit {

// A dimming graphic with a rectangular hole: it draws its rectangle but the hole and takes the
// pointer everywhere but in the hole, so only what shows through can be touched (the first-run
// guide's masks).
class HoleMask : public engine::ui::Graphic {
 public:
  HoleMask() = default;
  HoleMask(const HoleMask&) = default;

  // The hole in the mask's own rectangle coordinates (its pivot at the origin).
  const engine::ui::Rect& hole() const { return hole_; }
  void SetHole(const engine::ui::Rect& hole);
  // The hole over another UI rectangle, wherever it stands on the canvas.
  void CutAround(const engine::ui::UiTransform& target);

  bool AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const override;

 protected:
  void FillMesh(engine::ui::UiMesh& mesh) const override;

 private:
  engine::ui::Rect hole_;
};

}  // namespace content::kit
