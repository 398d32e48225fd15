/*
 * Draws a sprite, or a plain colour without one, as a whole rectangle or as a part of it set by
 * the fill amount. The setters mark the mesh dirty, since the base class notices only a changed
 * rectangle by itself. FillMesh then fits the rectangle to the sprite's aspect if asked, and emits
 * either one quad or, for radial fills, a fan built by FillRadial. Texture coordinates are cut in
 * step with the shape, so a partial fill reveals the sprite rather than squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::ui {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetMeshDirty();
}

Rect Image::SpriteUv() const {
  if (!sprite_) return {0, 0, 1, 1};
  const Vector4 uv = sprite_->uvRect();
  // Turns two corners into origin and size: (0.25, 0.5, 0.75, 1) becomes x 0.25, y 0.5, width 0.5,
  // height 0.5.
  return {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
}
void Image::SetType(Type type) {
  type_ = type;
  SetMeshDirty();
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetMeshDirty();
}
void Image::SetFillAmount(float amount) {
  // NaN and infinities become 0, as clamp would let NaN through into the vertices.
  const float a = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  if (a == fillAmount_) return;
  fillAmount_ = a;
  SetMeshDirty();
}
void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetMeshDirty();
}
void Image::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  SetMeshDirty();
}
void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetMeshDirty();
}

// Does nothing without a sprite, so the current size is kept.
void Image::SetNativeSize() {
  UiTransform* ui = uiTransform();
  if (!ui || !sprite_) return;
  ui->SetSizeWithCurrentAnchors(0, sprite_->size().x);
  ui->SetSizeWithCurrentAnchors(1, sprite_->size().y);
}

void Image::FillMesh(UiMesh& mesh) const {
  const UiTransform* ui = uiTransform();
  if (!ui) return;
  Rect r = ui->rect();
  const Vector2 native = sprite_ ? sprite_->size() : Vector2(0, 0);
  if (preserveAspect_ && native.x > 0 && native.y > 0 && r.width > 0 && r.height > 0) {
    const float aspect = native.x / native.y;
    // The rectangle is too wide for the sprite, so the width shrinks and the pivot shares out the
    // spare room. A square sprite in 200 x 100 gets width 100 and, at pivot 0.5, moves right by
    // 50. Only the drawing shrinks; hit tests keep the full rectangle.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * ui->pivot().x;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * ui->pivot().y;
      r.height = h;
    }
  }
  const Color& c = color();
  const Rect suv = SpriteUv();
  if (type_ != Type::Filled) {
    mesh.AddRect(r, c, suv);
    return;
  }
  // Nothing filled adds no vertices, leaving the mesh empty.
  if (fillAmount_ <= 0) return;
  const float f = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      Rect part = r, uv{0, 0, 1, 1};
      part.width = r.width * f;
      uv.width = f;
      // Origin 1 fills from the far side: at 0.25 of a 200 wide rectangle the part starts at 150
      // and its u at 0.75. Other values fill from the near side.
      if (fillOrigin_ == 1) {
        part.x = r.x + r.width - part.width;
        uv.x = 1 - f;
      }
      mesh.AddRect(part, c, {suv.x + uv.x * suv.width, suv.y, uv.width * suv.width, suv.height});
      return;
    }
    case FillMethod::Vertical: {
      Rect part = r, uv{0, 0, 1, 1};
      part.height = r.height * f;
      uv.height = f;
      if (fillOrigin_ == 1) {
        part.y = r.y + r.height - part.height;
        uv.y = 1 - f;
      }
      mesh.AddRect(part, c, {suv.x, suv.y + uv.y * suv.height, suv.width, uv.height * suv.height});
      return;
    }
    default:
      FillRadial(mesh, r, c);
  }
}

// A fan from the centre (360), an edge's middle (180) or a corner (90), ending on the border.
void Image::FillRadial(UiMesh& mesh, const Rect& r, const Color& c) const {
  float sweep = 360;
  Vector2 centre = r.center();
  float start = 90;  // degrees, counter-clockwise from +x
  // Wraps any integer into 0 to 3, negatives included: -1 becomes 3.
  const int origin = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    sweep = 90;
    const Vector2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    const float starts[4] = {90, 0, 270, 180};  // clockwise from the corner's first edge
    centre = corners[origin];
    start = starts[origin];
    // Counter-clockwise begins at the corner's other edge, so both directions cover the same
    // quarter: at the first corner 90 down to 0, or 0 up to 90.
    if (!fillClockwise_) start -= 90;
  } else if (fillMethod_ == FillMethod::Radial180) {
    sweep = 180;
    const Vector2 mids[4] = {{r.x + r.width * 0.5f, r.y},
                             {r.x, r.y + r.height * 0.5f},
                             {r.x + r.width * 0.5f, r.y + r.height},
                             {r.x + r.width, r.y + r.height * 0.5f}};
    const float starts[4] = {180, 90, 0, 270};
    centre = mids[origin];
    start = starts[origin];
    if (!fillClockwise_) start -= 180;
  } else {
    const float starts[4] = {270, 180, 90, 0};  // bottom, left, top, right
    start = starts[origin];
  }
  const float total = sweep * fillAmount_;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  const float from = start;
  // Finds where a ray from the centre leaves the rectangle by taking the nearest side it heads
  // for. Components near zero are skipped, which avoids dividing by them.
  auto border = [&](float degrees) {
    const Vector2 d(std::cos(degrees * math::kDeg2Rad), std::sin(degrees * math::kDeg2Rad));
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - centre.y) / d.y);
    if (t > 1e29f) t = 0;
    // A centre lying on the border can give a slightly negative distance through rounding; it is
    // held at 0.
    return centre + d * std::max(0.0f, t);
  };
  const Rect suv = SpriteUv();
  auto uvOf = [&](const Vector2& p) {
    // A rectangle with no width or height maps to 0 instead of dividing by zero.
    const Vector2 t(r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0);
    return Vector2(suv.x + t.x * suv.width, suv.y + t.y * suv.height);
  };
  // The border points at both ends of the sweep and at every corner inside it.
  std::vector<std::pair<float, Vector2>> points{{0.0f, border(from)}, {total, border(from + dir * total)}};
  for (const Vector2& corner : {r.min(), Vector2(r.x, r.y + r.height), r.max(), Vector2(r.x + r.width, r.y)}) {
    const Vector2 d = corner - centre;
    // In a 90 degree fill one corner is the centre itself and has no direction.
    if (glm::length(d) < 1e-4f) continue;
    const float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
    // Degrees travelled from the start in the fill direction. In a square filled clockwise from
    // the bottom (270), the lower left corner is at -135, giving 405 and, wrapped, 45.
    const float along = math::Repeat((angle - from) * dir, 360.0f);
    // Strict bounds leave out corners that coincide with the sweep's ends, which are already in
    // the list.
    if (along > 0 && along < total) points.push_back({along, corner});
  }
  // The fan joins neighbouring points, so they must be in sweep order; the corners were added in a
  // fixed order.
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const uint32_t hub = mesh.AddVertex(centre, c, uvOf(centre));
  uint32_t prev = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const uint32_t v = mesh.AddVertex(points[i].second, c, uvOf(points[i].second));
    if (i > 0) mesh.AddTriangle(hub, prev, v);
    prev = v;
  }
}

}  // namespace engine::ui
