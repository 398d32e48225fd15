#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTransform.h"

namespace engine::ui {

class Canvas;

struct UiVertex {
  Vector2 position{0, 0};  // local space of the graphic's rectangle
  Color color;
  Vector2 uv{0, 0};
};

// What a graphic draws: triangles in its local space.
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  uint32_t AddVertex(const Vector2& position, const Color& color, const Vector2& uv = {0, 0});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // A rectangle as two triangles, uv (0,0)-(1,1) unless given.
  void AddRect(const Rect& rect, const Color& color, const Rect& uv = {0, 0, 1, 1});
};

// Something drawn on a canvas: a colour, a mesh and whether the pointer can hit it.
// Derived graphics fill their own mesh; a hit-test filter (virtual or a function) may refuse a
// point inside the rectangle.
class Graphic : public Component {
 public:
  // Screen point (bottom-left origin, screen pixels) and the event camera (null: overlay).
  using HitFilter = std::function<bool(const Vector2& screenPoint, const void* camera)>;

  Graphic() = default;
  Graphic(const Graphic& other);

  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  // A second colour multiplied in by widget transitions, so the authored colour stays readable.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }
  bool hitTestable() const { return hitTestable_; }
  void SetHitTestable(bool on) { hitTestable_ = on; }
  void SetHitFilter(HitFilter filter) { hitFilter_ = std::move(filter); }

  UiTransform* uiTransform() const;
  // The canvas this graphic is drawn on (the nearest one above it), or null.
  Canvas* canvas() const;

  // False refuses a point inside the rectangle. The default asks the filter function, if any.
  virtual bool AcceptsHit(const Vector2& screenPoint, const void* camera) const;
  // Whether the screen point lies inside the rectangle (and not refused by the filter).
  bool HitTest(const Vector2& screenPoint, const void* camera) const;

  // The mesh, rebuilt when marked dirty or when the rectangle or colour changed.
  const UiMesh& mesh() const;
  void SetMeshDirty() { meshDirty_ = true; }
  // Enabled and listed for drawing.
  bool registered() const { return registered_; }
  // Colour times tint times every enclosing group's alpha.
  Color EffectiveColor() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  // Fills the mesh in local space; the default is the whole rectangle in the colour.
  virtual void FillMesh(UiMesh& mesh) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool hitTestable_ = true;
  HitFilter hitFilter_;

  bool registered_ = false;
  mutable UiTransform* ui_ = nullptr;
  mutable bool uiResolved_ = false;
  mutable bool meshDirty_ = true;
  mutable UiMesh mesh_;
  mutable Rect meshRect_;
  mutable uint64_t inverseVersion_ = 0;
  mutable Matrix4 inverse_{1.0f};
  mutable bool invertible_ = false;
};

}  // namespace engine::ui
