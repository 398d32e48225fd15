/*
 * Covers the screen area with a mesh that leaves an opening where a target lies. SetTarget stores
 * the target's bounds relative to this mask, and FillMesh passes those corners to
 * GuideMask::FillFrame. AcceptsHit tests the live target instead.
 */
#include "panels/HollowOutMask.h"

#include "engine/ui/UiGeometry.h"
#include "panels/GuideMask.h"

void HollowOutMask::OnCreate() { _cacheTrans = &transform(); }

void HollowOutMask::SetTarget(engine::ui::UiTransform* target) {
  _target = target;
  engine::Vector3 min{0, 0, 0}, max{0, 0, 0};
  if (const engine::ui::UiTransform* self = uiTransform(); self && target) {
    const engine::ui::Rect b = engine::ui::RelativeBounds(*self, *target);
    min = {b.x, b.y, 0};
    max = {b.x + b.width, b.y + b.height, 0};
  }
  // The target is already stored here, so a new target with equal bounds takes over the hit test
  // without a mesh rebuild.
  if (min == _targetMin && max == _targetMax) return;
  _targetMin = min;
  _targetMax = max;
  if (_canRefresh) SetMeshDirty();
}

bool HollowOutMask::AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const {
  if (const engine::ui::UiTransform* target = _target.Get();
      target && engine::ui::RectContainsScreenPoint(*target, screenPoint, camera))
    return false;
  return Graphic::AcceptsHit(screenPoint, camera);
}

void HollowOutMask::FillMesh(engine::ui::UiMesh& mesh) const {
  if (const engine::ui::UiTransform* self = uiTransform())
    GuideMask::FillFrame(mesh, self->rect(), {_targetMin.x, _targetMin.y}, {_targetMax.x, _targetMax.y}, color());
}
