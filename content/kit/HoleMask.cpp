/*
 * Draws a rectangle with a hole as up to four bands and refuses pointer hits inside the hole. Both
 * use the same stored hole, in the mask's local coordinates, so a change to it moves the picture
 * and the touchable area together.
 */
#include "content/kit/HoleMask.h"

#include <algorithm>

#include "engine/ui/UiGeometry.h"

namespace content::kit {

void HoleMask::SetHole(const engine::ui::Rect& hole) {
  hole_ = hole;
  SetMeshDirty();
}

void HoleMask::CutAround(const engine::ui::UiTransform& target) {
  if (const engine::ui::UiTransform* self = uiTransform()) SetHole(engine::ui::RelativeBounds(*self, target));
}

bool HoleMask::AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const {
  const engine::ui::UiTransform* self = uiTransform();
  engine::Vector2 local;
  // A hole without area blocks nothing, and a point that cannot be converted to local coordinates
  // falls through to the ordinary test.
  if (self && hole_.width > 0 && hole_.height > 0 &&
      engine::ui::ScreenPointToLocalPoint(*self, screenPoint, camera, local) && hole_.Contains(local))
    return false;
  return Graphic::AcceptsHit(screenPoint, camera);
}

void HoleMask::FillMesh(engine::ui::UiMesh& mesh) const {
  const engine::ui::UiTransform* self = uiTransform();
  if (!self) return;
  const engine::ui::Rect r = self->rect();
  // The hole clipped to the rectangle; the mask is the four bands around it.
  const float x0 = std::clamp(hole_.x, r.x, r.x + r.width), x1 = std::clamp(hole_.x + hole_.width, r.x, r.x + r.width);
  const float y0 = std::clamp(hole_.y, r.y, r.y + r.height),
              y1 = std::clamp(hole_.y + hole_.height, r.y, r.y + r.height);
  // A hole empty or wholly outside the rectangle leaves one full rectangle.
  if (x1 <= x0 || y1 <= y0) {
    mesh.AddRect(r, color());
    return;
  }
  // The side bands span just the hole's height, so no bands overlap and a translucent colour is
  // not laid down twice. For a 100 by 100 rectangle at the origin with a 20 by 20 hole at (40,
  // 40), all four are 40 thick.
  mesh.AddRect({r.x, r.y, r.width, y0 - r.y}, color());            // below
  mesh.AddRect({r.x, y1, r.width, r.y + r.height - y1}, color());  // above
  mesh.AddRect({r.x, y0, x0 - r.x, y1 - y0}, color());             // left
  mesh.AddRect({x1, y0, r.x + r.width - x1, y1 - y0}, color());    // right
}

}  // namespace content::kit
