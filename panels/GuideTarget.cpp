/*
 * Decides whether a point is blocked, using just the first rectangle that counts as active.
 */
#include "panels/GuideTarget.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiGeometry.h"

bool GuideTarget::AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const {
  for (const engine::Ref<engine::ui::UiTransform>& ref : exObj) {
    const engine::ui::UiTransform* rect = ref.Get();
    const engine::Transform* parent = rect ? rect->parent() : nullptr;
    // The parent's state is what counts, so a rectangle switched off under an active parent is
    // still the one tested.
    if (!parent || !parent->entity().activeInHierarchy()) continue;
    if (engine::ui::RectContainsScreenPoint(*rect, screenPoint, camera)) return false;
    return Image::AcceptsHit(screenPoint, camera);
  }
  return false;
}
