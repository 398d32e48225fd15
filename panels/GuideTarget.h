#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"

// A blocking image that lets a point through inside the first of its rectangles whose parent is
// active; with none active it blocks nothing.
class GuideTarget : public engine::ui::Image {
 public:
  std::vector<engine::Ref<engine::ui::UiTransform>> exObj;

  GuideTarget() = default;
  GuideTarget(const GuideTarget&) = default;

  bool AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const override;
};
