/*
 * Builds the geometry of a UI graphic, tests screen points against its rectangle and lists it for
 * drawing while enabled. The mesh and the inverse transform are cached and recomputed on demand:
 * the mesh when dirty or resized, the inverse when the transform's version changes.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiGroup.h"

namespace engine::ui {

uint32_t UiMesh::AddVertex(const Vector2& position, const Color& color, const Vector2& uv) {
  vertices.push_back({position, color, uv});
  // The index is what AddTriangle expects, so it stays valid only until Clear.
  return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void UiMesh::AddRect(const Rect& r, const Color& color, const Rect& uv) {
  const uint32_t a = AddVertex({r.x, r.y}, color, {uv.x, uv.y});
  const uint32_t b = AddVertex({r.x, r.y + r.height}, color, {uv.x, uv.y + uv.height});
  const uint32_t c = AddVertex({r.x + r.width, r.y + r.height}, color, {uv.x + uv.width, uv.y + uv.height});
  const uint32_t d = AddVertex({r.x + r.width, r.y}, color, {uv.x + uv.width, uv.y});
  // The two triangles share the diagonal a-c and wind the same way.
  AddTriangle(a, b, c);
  AddTriangle(c, d, a);
}

// Caches and registration are left at their defaults, so the copy looks up its own transform and
// builds its own mesh.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      tint_(other.tint_),
      hitTestable_(other.hitTestable_),
      hitFilter_(other.hitFilter_) {}

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;
  meshDirty_ = true;
}

UiTransform* Graphic::uiTransform() const {
  // An entity keeps its transform for life: look it up once.
  if (!uiResolved_) {
    ui_ = dynamic_cast<UiTransform*>(&transform());
    uiResolved_ = true;
  }
  return ui_;
}

Canvas* Graphic::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->entity().Get<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

bool Graphic::AcceptsHit(const Vector2& screenPoint, const void* camera) const {
  return !hitFilter_ || hitFilter_(screenPoint, camera);
}

bool Graphic::HitTest(const Vector2& screenPoint, const void* camera) const {
  const UiTransform* ui = uiTransform();
  if (!ui) return false;
  const uint64_t version = ui->version();
  if (version != inverseVersion_) {
    const Matrix4 m = ui->localToWorld();
    const float det = glm::determinant(m);
    // A transform scaled to zero on an axis has determinant 0 and no inverse; such a graphic
    // cannot be hit.
    invertible_ = det != 0.0f && std::isfinite(det);
    if (invertible_) inverse_ = glm::inverse(m);
    inverseVersion_ = version;
  }
  if (!invertible_) return false;
  const Vector4 local = inverse_ * Vector4(screenPoint.x, screenPoint.y, 0, 1);
  if (!ui->rect().Contains({local.x, local.y})) return false;
  // The filter is asked last, so it can only narrow the rectangle, never extend it.
  return AcceptsHit(screenPoint, camera);
}

const UiMesh& Graphic::mesh() const {
  const UiTransform* ui = uiTransform();
  const Rect r = ui ? ui->rect() : Rect{};
  if (meshDirty_ || !(r == meshRect_)) {
    mesh_.Clear();
    FillMesh(mesh_);
    meshRect_ = r;
    meshDirty_ = false;
  }
  return mesh_;
}

void Graphic::FillMesh(UiMesh& mesh) const {
  if (const UiTransform* ui = uiTransform()) mesh.AddRect(ui->rect(), color_);
}

Color Graphic::EffectiveColor() const {
  // Tint and group alpha are applied here and not in the mesh, so changing them needs no rebuild.
  Color c(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a);
  c.a *= UiGroup::EffectiveAlpha(entity());
  return c;
}

void Graphic::OnEnabled() {
  DrawList::Add(this);
  registered_ = true;
}

void Graphic::OnDisabled() {
  DrawList::Remove(this);
  registered_ = false;
}

}  // namespace engine::ui
