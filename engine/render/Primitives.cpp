/*
 * Builds the ready-made meshes in code. Each shape function fills one Builder through Grid,
 * Revolve or Disc and ends with Finish, which moves the arrays into a Mesh. Surfaces can share a
 * Builder because each offsets its indices by the vertices already added. Triangles are wound so
 * that cross(b - a, c - a) points along the surface normal; a new surface must keep this order or
 * it will face the other way from the rest.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct Builder {
  // v, n and uv run in parallel, one entry per vertex; t holds index triples into them. Adding
  // vertices only through Add keeps the lengths equal.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;

  uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<uint32_t>(v.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) { t.insert(t.end(), {a, b, c}); }

  // A flat grid spanning u and v from `origin`; cross(u, v) is the face normal.
  void Grid(const Vector3& origin, const Vector3& u, const Vector3& v2, int segments, bool swapUv) {
    // u and v2 must be non-zero and not parallel, or there is no length to normalise.
    const Vector3 normal = glm::normalize(glm::cross(u, v2));
    const uint32_t base = static_cast<uint32_t>(v.size());
    const int row = segments + 1;
    for (int b = 0; b <= segments; ++b)
      for (int a = 0; a <= segments; ++a) {
        const float fa = static_cast<float>(a) / static_cast<float>(segments);
        const float fb = static_cast<float>(b) / static_cast<float>(segments);
        Add(origin + u * fa + v2 * fb, normal, swapUv ? Vector2(fb, fa) : Vector2(fa, fb));
      }
    for (int b = 0; b < segments; ++b)
      for (int a = 0; a < segments; ++a) {
        // Vertices lie row by row with a running fastest. With segments = 2 a row holds 3, so the
        // cell a = 1, b = 1 has corners base + 4, 5, 7 and 8.
        const uint32_t p00 = base + static_cast<uint32_t>(b * row + a);
        const uint32_t p10 = p00 + 1, p01 = p00 + static_cast<uint32_t>(row), p11 = p01 + 1;
        Tri(p00, p10, p01);
        Tri(p01, p10, p11);
      }
  }

  // A surface of revolution about y from a profile running top to bottom. Rows whose radius is
  // zero are poles: their degenerate triangles are left out.
  struct ProfilePoint {
    float radius, y, normalRadial, normalY;
  };
  // The profile needs at least two rows, since the v coordinate divides by rows - 1, and must run
  // downwards: reversed, the triangles would face inwards.
  void Revolve(const std::vector<ProfilePoint>& profile, int around) {
    const uint32_t base = static_cast<uint32_t>(v.size());
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j <= around; ++j) {
        // There are around + 1 columns: the last repeats the first position but has u = 1 instead
        // of 0, so the texture does not run backwards across the last segment. The modulo gives
        // that column angle 0 exactly, so both edges of the seam match without a crack.
        const float theta = 2.0f * math::kPi * static_cast<float>(j % around) / static_cast<float>(around);
        const float s = std::sin(theta), c = std::cos(theta);
        const ProfilePoint& p = profile[static_cast<size_t>(i)];
        const Vector3 normal = glm::normalize(Vector3(p.normalRadial * s, p.normalY, p.normalRadial * c));
        Add(Vector3(p.radius * s, p.y, p.radius * c), normal,
            Vector2(static_cast<float>(j) / static_cast<float>(around),
                    1.0f - static_cast<float>(i) / static_cast<float>(rows - 1)));
      }
    const uint32_t stride = static_cast<uint32_t>(around + 1);
    for (int i = 0; i + 1 < rows; ++i)
      for (int j = 0; j < around; ++j) {
        const uint32_t p00 = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
        const uint32_t p01 = p00 + 1, p10 = p00 + stride, p11 = p10 + 1;
        // All vertices of a pole row coincide, so the triangle with two corners on it has no area.
        // Skipping it leaves one triangle per segment beside a pole, two elsewhere.
        if (profile[static_cast<size_t>(i)].radius > 0) Tri(p00, p10, p01);
        if (profile[static_cast<size_t>(i) + 1].radius > 0) Tri(p01, p10, p11);
      }
  }

  // A flat disc at height y facing up (+y) or down.
  void Disc(float radius, float y, bool up, int around) {
    const Vector3 normal(0, up ? 1.0f : -1.0f, 0);
    // The rim vertices follow the centre directly, so rim vertex j has index centre + 1 + j.
    const uint32_t centre = Add(Vector3(0, y, 0), normal, Vector2(0.5f, 0.5f));
    for (int j = 0; j <= around; ++j) {
      const float theta = 2.0f * math::kPi * static_cast<float>(j % around) / static_cast<float>(around);
      const float s = std::sin(theta), c = std::cos(theta);
      Add(Vector3(radius * s, y, radius * c), normal, Vector2(0.5f + 0.5f * s, 0.5f + 0.5f * c));
    }
    for (int j = 0; j < around; ++j) {
      const uint32_t a = centre + 1 + static_cast<uint32_t>(j), b = a + 1;
      // Seen from above the rim runs counter-clockwise; the downward disc swaps two corners so
      // that its winding agrees with its normal.
      if (up)
        Tri(centre, a, b);
      else
        Tri(centre, b, a);
    }
  }

  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // Taken before v is moved from. After Finish the Builder is spent.
    const size_t count = v.size();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUvs(std::move(uv));
    mesh->SetColors(std::vector<Color>(count, Color::White()));
    mesh->SetTriangles(std::move(t));
    return mesh;
  }
};

// Negative levels count as 0, so there is at least one segment and the divisions by the segment
// count never meet zero.
int Segments(int level) { return std::max(0, level) + 1; }

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube(int level) {
  const int s = Segments(level);
  Builder b;
  const Vector3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // (normal, u, v) with cross(u, v) = normal.
  const Vector3 faces[6][3] = {{x, y, z}, {-x, z, y}, {y, z, x}, {-y, x, z}, {z, x, y}, {-z, y, x}};
  for (const auto& f : faces) {
    // Half a metre out along the normal, then back half an edge along u and v: the +x face starts
    // at (0.5, -0.5, -0.5). Faces share no vertices, which keeps the edges hard; level 0 has 24
    // vertices and 12 triangles.
    const Vector3 origin = f[0] * 0.5f - f[1] * 0.5f - f[2] * 0.5f;
    b.Grid(origin, f[1], f[2], s, false);
  }
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> Primitives::Sphere(int level) {
  const int s = Segments(level);
  const int rings = 6 * s;
  std::vector<Builder::ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    // The poles are set to exactly zero because the sine of a rounded pi need not be, and Revolve
    // recognises a pole by its radius. Level 0 gives 7 rows of 13 vertices and 120 triangles.
    const float r = (i == 0 || i == rings) ? 0.0f : std::sin(phi);
    profile.push_back({0.5f * r, 0.5f * std::cos(phi), r, std::cos(phi)});
  }
  Builder b;
  b.Revolve(profile, 12 * s);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(int level) {
  const int s = Segments(level);
  std::vector<Builder::ProfilePoint> profile;
  for (int i = 0; i <= s; ++i)
    profile.push_back({0.5f, 1.0f - 2.0f * static_cast<float>(i) / static_cast<float>(s), 1, 0});
  Builder b;
  b.Revolve(profile, 12 * s);
  // The caps add rim vertices of their own: they need vertical normals where the side has radial
  // ones.
  b.Disc(0.5f, 1.0f, true, 12 * s);
  b.Disc(0.5f, -1.0f, false, 12 * s);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Capsule(int level) {
  const int s = Segments(level);
  const int cap = 3 * s;
  std::vector<Builder::ProfilePoint> profile;
  for (int i = 0; i <= cap; ++i) {  // top half sphere, centred at y = 0.5
    const float phi = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(cap);
    const float r = i == 0 ? 0.0f : std::sin(phi);
    profile.push_back({0.5f * r, 0.5f + 0.5f * std::cos(phi), r, std::cos(phi)});
  }
  // Starts at 1 because the top cap already ends with the row at y = 0.5. The bottom cap likewise
  // skips the row at y = -0.5 that the body ends with; a repeated row would add a band of zero
  // height.
  for (int i = 1; i <= s; ++i)  // body
    profile.push_back({0.5f, 0.5f - static_cast<float>(i) / static_cast<float>(s), 1, 0});
  for (int i = 1; i <= cap; ++i) {  // bottom half sphere, centred at y = -0.5
    const float phi = 0.5f * math::kPi + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(cap);
    const float r = i == cap ? 0.0f : std::sin(phi);
    profile.push_back({0.5f * r, -0.5f + 0.5f * std::cos(phi), r, std::cos(phi)});
  }
  Builder b;
  b.Revolve(profile, 12 * s);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Primitives::Plane(int level) {
  Builder b;
  // Taking z before x makes the cross product point to +y. The swapped texture coordinates then
  // put u along x and v along z again.
  b.Grid(Vector3(-5, 0, -5), Vector3(0, 0, 10), Vector3(10, 0, 0), Segments(level), true);
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(int level) {
  Builder b;
  b.Grid(Vector3(-0.5f, -0.5f, 0), Vector3(0, 1, 0), Vector3(1, 0, 0), Segments(level), true);
  return b.Finish("Quad");
}

}  // namespace engine
