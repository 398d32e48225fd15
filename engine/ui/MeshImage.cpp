/*
 * Turns a 3D model into flat coloured triangles in the canvas mesh. The setters and the
 * self-turning Update only store angles and mark the mesh dirty; FillMesh then gathers the model's
 * pieces, measures them, projects them and scales the result into the rectangle.
 */
#include "engine/ui/MeshImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace engine::ui {

MeshImage::MeshImage(const MeshImage& other)
    : Graphic(other), turnSpeed(other.turnSpeed), model_(other.model_), yaw_(other.yaw_), pitch_(other.pitch_) {}

void MeshImage::SetModel(Entity* model) {
  model_ = model;
  SetMeshDirty();
}

void MeshImage::SetYaw(float degrees) {
  // Keeps the angle small so that endless turning loses no float precision; the sign stays, so
  // -370 becomes -10.
  yaw_ = std::fmod(degrees, 360.0f);
  SetMeshDirty();
}

void MeshImage::SetPitch(float degrees) {
  pitch_ = degrees;
  SetMeshDirty();
}

void MeshImage::Update() {
  if (turnSpeed != 0 && model_) SetYaw(yaw_ + turnSpeed * Time::unscaledDelta());
}

void MeshImage::FillMesh(UiMesh& mesh) const {
  mesh.Clear();
  const Entity* model = model_.Get();
  const UiTransform* ui = uiTransform();
  if (!model || !ui) return;
  const std::vector<FlatPiece> pieces = FlatPiecesUnder(*model);
  if (pieces.empty()) return;
  // Fitted by the turn's reach about the model's centre, so the size holds while it turns.
  const Bounds box = FlatBounds(pieces);
  // The tiny floors keep the divisions below from hitting zero for a flat or single-point model.
  float reach = 1e-4f, up = 1e-4f;
  for (const FlatPiece& p : pieces)
    for (const Vector3& v : p.mesh->vertices()) {
      const Vector3 w = Vector3(p.transform * Vector4(v, 1.0f)) - box.center;
      reach = std::max(reach, std::hypot(w.x, w.z));
      up = std::max(up, std::fabs(w.y));
    }
  // Applied right to left: centre on the origin, yaw, then pitch, so the tip is always towards the
  // viewer whatever the yaw.
  const Matrix4 turn = glm::mat4_cast(math::FromEuler(Vector3(pitch_, 0, 0))) *
                       glm::mat4_cast(math::FromEuler(Vector3(0, yaw_, 0))) *
                       glm::translate(Matrix4(1.0f), -box.center);
  const Rect r = ui->rect();
  // Tipping turns depth into height, so part of the reach counts there: reach 1, up 2 in 100 by
  // 200 gives min(50, about 49.3).
  const float scale = std::min(r.width / (2 * reach), r.height / (2 * std::hypot(up, reach * 0.35f)));
  const Vector2 mid(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  const Color tint = color();
  if (!std::isfinite(scale)) return;
  for (const FlatTriangle& t : FlatTriangles(pieces, turn)) {
    const Color c{t.colour.r * tint.r, t.colour.g * tint.g, t.colour.b * tint.b, t.colour.a * tint.a};
    const uint32_t a = mesh.AddVertex(mid + Vector2(t.a) * scale, c);
    const uint32_t b = mesh.AddVertex(mid + Vector2(t.b) * scale, c);
    const uint32_t d = mesh.AddVertex(mid + Vector2(t.c) * scale, c);
    mesh.AddTriangle(a, b, d);
  }
}

}  // namespace engine::ui
