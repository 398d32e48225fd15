#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"

// The first-run guide's dimming mask with a hole over its target: each frame it follows the
// target's bounds, and a point hits it (is blocked) unless it lies inside an active target.
class GuideMask : public engine::ui::Graphic {
 public:
  engine::Ref<engine::ui::UiTransform> TargetItem;
  bool IsRaycast = true;
  engine::Vector2 targetMin{0, 0}, targetMax{0, 0};
  // Template data: the widget's name, looked up when no target is set (the home screen's widgets
  // are not known to the guide's template).
  std::string TargetName;

  GuideMask() = default;
  GuideMask(const GuideMask&) = default;

  void Update() override;
  bool AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const override;
  // The target, found by name when it is not set; null while its object is inactive.
  engine::ui::UiTransform* ActiveTarget() const;

  // The frame around a hole: the outer rectangle's 4 corners and the hole's 4, 8 triangles. A
  // hole of no size leaves the whole rectangle.
  static void FillFrame(engine::ui::UiMesh& mesh, const engine::ui::Rect& outer, const engine::Vector2& min,
                        const engine::Vector2& max, const engine::Color& color);

 protected:
  void FillMesh(engine::ui::UiMesh& mesh) const override;
};
