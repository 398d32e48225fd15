/*
 * Draws the meshes under an entity into a small shaded picture on the CPU. FlatPiecesUnder gathers
 * each mesh with its matrix and one colour, FlatTriangles turns, lights and sorts their triangles,
 * and PaintFlat fits and fills them. There is no depth buffer: later triangles cover earlier ones,
 * so the order FlatTriangles returns must be kept. The viewer is on the +z side, so a larger z is
 * nearer.
 */
#include "engine/render/FlatProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Sort key, lower for farther. Depths 0, 1, 2 give 0 + 3 = 3 and depths 1, 1, 1 give 1 + 3 = 4, so
// of two triangles with the same mean the one reaching farther back is painted first.
float Deepest(const FlatTriangle& t) { return std::min({t.a.z, t.b.z, t.c.z}) + t.a.z + t.b.z + t.c.z; }

// The part's place in the root's space, from the local transforms between them: no inverse, so a
// root shrunk to nothing (a slot at scale 0) still gives finite corners.
Matrix4 BelowRoot(const Transform& part, const Transform& root) {
  // Each ancestor's matrix goes on the left as the walk climbs. The root's own transform is left
  // out, so a part on the root itself gets the identity.
  Matrix4 m(1.0f);
  for (const Transform* t = &part; t && t != &root; t = t->parent())
    m = glm::translate(Matrix4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
        glm::scale(Matrix4(1.0f), t->localScale()) * m;
  return m;
}

}  // namespace

// Points from the model towards the light: up, to the left and towards the viewer.
Vector3 FlatLight() { return glm::normalize(Vector3(-0.45f, 0.75f, 0.5f)); }

std::vector<FlatPiece> FlatPiecesUnder(const Entity& root) {
  std::vector<FlatPiece> pieces;
  for (const MeshRenderer* part : root.GetAllInChildren<MeshRenderer>(true)) {
    const auto* filter = part->entity().Get<MeshFilter>();
    const std::shared_ptr<Mesh>& mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->vertices().empty()) continue;
    const auto material = part->sharedMaterial();
    Color colour = material ? material->color() : Color::White();
    // Vertex colours are reduced to their mean, which tints the material: a material red of 0.5
    // with vertex reds of 1 and 0 gives 0.5 * 0.5 = 0.25.
    if (!mesh->colors().empty()) {
      Color mean(0, 0, 0, 0);
      for (const Color& c : mesh->colors()) mean = {mean.r + c.r, mean.g + c.g, mean.b + c.b, mean.a + c.a};
      const float n = static_cast<float>(mesh->colors().size());
      colour = {colour.r * mean.r / n, colour.g * mean.g / n, colour.b * mean.b / n, colour.a * mean.a / n};
    }
    pieces.push_back({mesh, BelowRoot(part->transform(), root.transform()), colour});
  }
  return pieces;
}

// The first vertex sets both corners, so the origin is not drawn into the box. Without vertices
// the result is an empty box at the origin.
Bounds FlatBounds(const std::vector<FlatPiece>& pieces) {
  bool any = false;
  Vector3 lo(0), hi(0);
  for (const FlatPiece& p : pieces)
    for (const Vector3& v : p.mesh->vertices()) {
      const Vector3 w(p.transform * Vector4(v, 1.0f));
      lo = any ? glm::min(lo, w) : w;
      hi = any ? glm::max(hi, w) : w;
      any = true;
    }
  return Bounds::FromMinMax(lo, hi);
}

std::vector<FlatTriangle> FlatTriangles(const std::vector<FlatPiece>& pieces, const Matrix4& turn) {
  std::vector<FlatTriangle> out;
  const Vector3 light = FlatLight();
  for (const FlatPiece& p : pieces) {
    const Matrix4 m = turn * p.transform;
    std::vector<Vector3> moved;
    moved.reserve(p.mesh->vertices().size());
    for (const Vector3& v : p.mesh->vertices()) moved.emplace_back(m * Vector4(v, 1.0f));
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale. They
    // are not normalised, as only the sign of a dot product is taken from them.
    const glm::mat3 turnNormals = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto& normals = p.mesh->normals();
    const std::vector<uint32_t> indices = p.mesh->AllTriangles();
    // Leftover indices that do not make a full triangle are ignored, and a triangle naming a
    // vertex that does not exist is skipped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      if (indices[i] >= moved.size() || indices[i + 1] >= moved.size() || indices[i + 2] >= moved.size()) continue;
      const Vector3 &a = moved[indices[i]], &b = moved[indices[i + 1]], &c = moved[indices[i + 2]];
      Vector3 cross = glm::cross(b - a, c - a);
      // Outward by the mesh's normals, whichever way its corners wind.
      if (normals.size() == moved.size()) {
        // A mirroring transform reverses the winding too, and this test corrects that as well.
        // Meshes without one normal per vertex rely on their winding alone.
        const Vector3 n = turnNormals * (normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]]);
        if (glm::dot(n, cross) < 0) cross = -cross;
      }
      const float length = glm::length(cross);
      // Facing away, or edge-on: hidden behind the front faces of a closed mesh.
      if (length < 1e-9f || cross.z <= 0) continue;
      // Brightness runs from kFlatAmbient, for faces turned from the light, up to 1 for those
      // facing it squarely. Alpha is not lit.
      const float lit = kFlatAmbient + (1 - kFlatAmbient) * std::max(0.0f, glm::dot(cross / length, light));
      const Color& k = p.colour;
      out.push_back({a, b, c, {std::min(k.r * lit, 1.0f), std::min(k.g * lit, 1.0f), std::min(k.b * lit, 1.0f), k.a}});
    }
  }
  // Stable, so triangles with equal keys keep their piece and index order and the same input gives
  // the same picture.
  std::stable_sort(out.begin(), out.end(),
                   [](const FlatTriangle& x, const FlatTriangle& y) { return Deepest(x) < Deepest(y); });
  return out;
}

void PaintFlat(Texture& picture, const std::vector<FlatTriangle>& triangles, int margin, int rim,
               const Color& rimColour, float leastSpan) {
  const int w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0 || triangles.empty()) return;
  Vector2 lo(triangles[0].a), hi(lo);
  for (const FlatTriangle& t : triangles)
    for (const Vector3& v : {t.a, t.b, t.c}) {
      lo = glm::min(lo, Vector2(v));
      hi = glm::max(hi, Vector2(v));
    }
  // Twice the size, then each pixel the mean of its four.
  const int W = 2 * w, H = 2 * h;
  // The lower limit stops a model smaller than leastSpan from being enlarged to fill the picture,
  // and keeps the divisions below away from zero.
  const Vector2 span = glm::max(hi - lo, Vector2(std::max(leastSpan, 1e-6f)));
  // Margin and rim on both sides, in doubled pixels. For a picture 64 wide with margin 2 and rim
  // 1, W is 128 and room is 12, leaving 116 for the model and 3 final pixels free on each side.
  const float room = static_cast<float>(4 * (margin + rim));
  // The floor keeps the scale positive when the margins use up the whole picture.
  const float scale = std::max(std::min((static_cast<float>(W) - room) / span.x, (static_cast<float>(H) - room) / span.y), 1e-3f);
  const Vector2 centre = (lo + hi) * 0.5f;
  std::vector<Color> big(static_cast<size_t>(W) * H, Color::Clear());
  auto at = [&](const Vector3& v) {
    return Vector2(static_cast<float>(W) * 0.5f + (v.x - centre.x) * scale,
                   static_cast<float>(H) * 0.5f + (v.y - centre.y) * scale);
  };
  for (const FlatTriangle& t : triangles) {
    const Vector2 a = at(t.a), b = at(t.b), c = at(t.c);
    // Twice the signed area. Dividing the edge values by it makes them positive inside for either
    // winding, so triangles need no reordering here.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float e0 = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
        const float e1 = ((c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x)) / area;
        const float e2 = ((a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x)) / area;
        // The small tolerance lets neighbours overlap slightly along a shared edge instead of
        // leaving pinholes. The colour replaces what was there, alpha included, with no blending
        // between triangles.
        if (e0 >= -1e-4f && e1 >= -1e-4f && e2 >= -1e-4f) big[static_cast<size_t>(y) * W + x] = t.colour;
      }
  }
  std::vector<Color> small(static_cast<size_t>(w) * h, Color::Clear());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color sum(0, 0, 0, 0);
      for (int k = 0; k < 4; ++k) {
        const Color& c = big[static_cast<size_t>(2 * y + k / 2) * W + 2 * x + k % 2];
        // Colours are weighted by alpha so that clear pixels do not darken the edges. One opaque
        // red pixel among three clear ones gives sums of 1 and 1, hence full red at alpha 1 / 4.
        sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
      }
      if (sum.a > 0) small[static_cast<size_t>(y) * w + x] = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4};
    }
  // The rim under the model: the nearest covered pixel within `rim`.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Ends as the highest alpha inside a circle of radius `rim`, so the rim fades where the
      // model's edge does. The outer loop stops early at 1, since no higher value is expected.
      float near = 0;
      for (int dy = -rim; dy <= rim && near < 1; ++dy)
        for (int dx = -rim; dx <= rim; ++dx) {
          const int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h || dx * dx + dy * dy > rim * rim) continue;
          near = std::max(near, small[static_cast<size_t>(yy) * w + xx].a);
        }
      const Color& top = small[static_cast<size_t>(y) * w + x];
      // The rim fills only what the model leaves uncovered. With top.a 0.25, near 1 and an opaque
      // rim colour, ra is 0.75 and a is 1; the colours are then mixed in those shares.
      const float ra = rimColour.a * near * (1 - top.a);
      const float a = top.a + ra;
      // Pixels with neither model nor rim keep what the picture already held, and the division by
      // a is avoided.
      if (a <= 0) continue;
      picture.BlendPixel(x, y,
                       {(top.r * top.a + rimColour.r * ra) / a, (top.g * top.a + rimColour.g * ra) / a,
                        (top.b * top.a + rimColour.b * ra) / a, a});
    }
}

}  // namespace engine
