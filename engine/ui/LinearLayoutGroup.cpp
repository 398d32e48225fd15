/*
 * Lays children out in a line with one routine for both directions, indexing vectors by axis_
 * (along) and 1 - axis_ (across). A first pass measures the sizes and their total, which the
 * second needs to align the whole run before placing each child.
 */
#include "engine/ui/LinearLayoutGroup.h"

namespace engine::ui {

void LinearLayoutGroup::Rebuild() {
  const auto* self = dynamic_cast<const UiTransform*>(&transform());
  if (!self) return;
  const std::vector<UiTransform*> children = LayoutChildren();
  if (children.empty()) return;
  const Rect& r = self->rect();
  const Padding& pad = padding();
  // Distances from the top-left corner: x to the right, y downward.
  const Vector2 inner(r.width - pad.left - pad.right, r.height - pad.top - pad.bottom);
  const Vector2 start(pad.left, pad.top);
  const int along = axis_;
  const int across = 1 - axis_;
  const float align[2] = {alignX(), alignY()};

  std::vector<Vector2> sizes;
  float total = 0;
  for (UiTransform* c : children) {
    Vector2 size = c->rect().size();
    if (controlAcross_) size[across] = inner[across];
    sizes.push_back(size);
    total += size[along];
  }
  // The early return on no children keeps size() - 1 from wrapping around.
  total += spacing_ * static_cast<float>(children.size() - 1);

  // With 300 inside, a total of 200 and align 0.5, the run starts 50 past the padding.
  float cursor = start[along] + (inner[along] - total) * align[along];
  for (size_t i = 0; i < children.size(); ++i) {
    const Vector2& size = sizes[i];
    Vector2 at(0.0f);
    at[along] = cursor;
    at[across] = start[across] + (inner[across] - size[across]) * align[across];
    Place(*children[i], at.x, at.y, size);
    cursor += size[along] + spacing_;
  }
}

}  // namespace engine::ui
