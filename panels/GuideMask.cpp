/*
 * Draws a rectangle with a hole over one widget and keeps that hole on the widget as it moves.
 * Update measures the target in the mask's own space and stores the corners in targetMin and
 * targetMax; FillMesh builds the frame from those stored corners. AcceptsHit ignores them and
 * tests the target's rectangle directly.
 */
#include "panels/GuideMask.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/UiGeometry.h"

engine::ui::UiTransform* GuideMask::ActiveTarget() const {
  // The cast lets this const lookup keep what it finds in TargetItem, so the search by name ends
  // with the first success. Until then each call searches again.
  auto& self = const_cast<GuideMask&>(*this);
  if (!TargetItem && !TargetName.empty())
    if (engine::Entity* found = engine::FindByName(TargetName))
      self.TargetItem = dynamic_cast<engine::ui::UiTransform*>(&found->transform());
  engine::ui::UiTransform* target = TargetItem.Get();
  return target && target->entity().activeInHierarchy() ? target : nullptr;
}

void GuideMask::Update() {
  engine::Vector2 min{0, 0}, max{0, 0};
  const engine::ui::UiTransform* self = uiTransform();
  if (engine::ui::UiTransform* target = ActiveTarget(); target && self) {
    const engine::ui::Rect b = engine::ui::RelativeBounds(*self, *target);
    min = {b.x, b.y};
    max = {b.x + b.width, b.y + b.height};
  }
  // With no active target both corners fall back to zero, which FillFrame takes as no hole, so the
  // whole rectangle is drawn.
  if (min != targetMin || max != targetMax) {
    targetMin = min;
    targetMax = max;
    SetMeshDirty();
  }
}

bool GuideMask::AcceptsHit(const engine::Vector2& screenPoint, const void* camera) const {
  if (const engine::ui::UiTransform* target = ActiveTarget();
      target && IsRaycast && engine::ui::RectContainsScreenPoint(*target, screenPoint, camera))
    return false;
  return Graphic::AcceptsHit(screenPoint, camera);
}

void GuideMask::FillFrame(engine::ui::UiMesh& mesh, const engine::ui::Rect& outer, const engine::Vector2& min,
                          const engine::Vector2& max, const engine::Color& color) {
  if (max.x <= min.x || max.y <= min.y) {
    mesh.AddRect(outer, color);
    return;
  }
  const float x0 = outer.x, y0 = outer.y, x1 = outer.x + outer.width, y1 = outer.y + outer.height;
  const uint32_t o0 = mesh.AddVertex({x0, y0}, color), o1 = mesh.AddVertex({x0, y1}, color),
                 o2 = mesh.AddVertex({x1, y1}, color), o3 = mesh.AddVertex({x1, y0}, color);
  // The hole's corners run in the same order as the outer ones, so o and h with equal numbers face
  // each other and each band is a quad between two neighbouring pairs. An outer x of 0 to 100 with
  // a hole from 40 to 60 gives a left band from 0 to 40.
  const uint32_t h0 = mesh.AddVertex({min.x, min.y}, color), h1 = mesh.AddVertex({min.x, max.y}, color),
                 h2 = mesh.AddVertex({max.x, max.y}, color), h3 = mesh.AddVertex({max.x, min.y}, color);
  // Left, top, right and bottom bands, two triangles each.
  mesh.AddTriangle(o0, o1, h1);
  mesh.AddTriangle(h1, h0, o0);
  mesh.AddTriangle(o1, o2, h2);
  mesh.AddTriangle(h2, h1, o1);
  mesh.AddTriangle(o2, o3, h3);
  mesh.AddTriangle(h3, h2, o2);
  mesh.AddTriangle(o3, o0, h0);
  mesh.AddTriangle(h0, h3, o3);
}

void GuideMask::FillMesh(engine::ui::UiMesh& mesh) const {
  if (const engine::ui::UiTransform* self = uiTransform()) FillFrame(mesh, self->rect(), targetMin, targetMax, color());
}
