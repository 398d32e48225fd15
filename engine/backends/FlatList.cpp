/*
 * Gathers triangles into one vertex pool and notes which stretch of it each picture and state
 * draws. Break opens a piece, Use continues or starts a run, and Vertex and Quad lengthen the last
 * run, so Use has to come before them. Truncate cuts pool and runs back together, and Rectangle
 * reads the pool for quads that fill an upright box.
 */
#include "engine/backends/FlatList.h"

namespace engine::backends {

FlatList::Piece& FlatList::Break() {
  // Makes the next Use start a run even for the same picture, so no run spans two pieces. The
  // returned reference lasts only until the next Break, which may move the vector's storage.
  broke_ = true;
  return pieces.emplace_back();
}

void FlatList::Use(uint32_t texture, bool mask, bool opaque, bool uniform) {
  const size_t piece = pieces.empty() ? 0 : pieces.size() - 1;
  // The last run must also end at the pool's end, or lengthening it would count the wrong
  // vertices.
  const bool same = !broke_ && !runs.empty() && runs.back().texture == texture && runs.back().mask == mask &&
                    runs.back().opaque == opaque && runs.back().uniform == uniform &&
                    runs.back().first + runs.back().count == vertices.size();
  if (!same) runs.push_back({texture, mask, opaque, uniform, vertices.size(), 0, piece});
  broke_ = false;
}

void FlatList::Vertex(const Vector3& p, const Color& c, const Vector2& uv) {
  vertices.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
  if (!runs.empty()) ++runs.back().count;
}

void FlatList::Quad(const Vector3 (&p)[4], const Color& c, const Vector2 (&uv)[4]) {
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(p[i], c, uv[i]);
}

void FlatList::Truncate(size_t size) {
  if (size >= vertices.size()) return;
  vertices.resize(size);
  while (!runs.empty() && runs.back().first >= size) runs.pop_back();
  if (!runs.empty() && runs.back().first + runs.back().count > size) runs.back().count = size - runs.back().first;
}

bool FlatList::Rectangle(size_t i, Vector2& lo, Vector2& hi, Vector2 (*uv)[4]) const {
  if (i + 6 > vertices.size()) return false;
  lo = hi = {vertices[i].x, vertices[i].y};
  for (size_t k = i; k < i + 6; ++k) {
    lo = glm::min(lo, Vector2(vertices[k].x, vertices[k].y));
    hi = glm::max(hi, Vector2(vertices[k].x, vertices[k].y));
  }
  if (!(lo.x < hi.x) || !(lo.y < hi.y)) return false;
  // Each triangle three distinct corners, the two sharing a diagonal: the rectangle once over.
  unsigned sets[2] = {0, 0};
  for (size_t k = 0; k < 6; ++k) {
    const FlatVertex& v = vertices[i + k];
    if ((v.x != lo.x && v.x != hi.x) || (v.y != lo.y && v.y != hi.y)) return false;
    const unsigned corner = (v.x == hi.x ? 1u : 0u) | (v.y == hi.y ? 2u : 0u);
    if (sets[k / 3] & (1u << corner)) return false;
    sets[k / 3] |= 1u << corner;
    // Filled as corners are met, so a false result can leave uv partly written.
    if (uv) (*uv)[corner] = {v.u, v.v};
  }
  const unsigned shared = sets[0] & sets[1];
  // For an upright quad, Quad's order gives the sets 11 and 13: together 15, shared 9, one
  // diagonal; 6 is the other.
  return (sets[0] | sets[1]) == 15u && (shared == 9u || shared == 6u);
}

size_t FlatList::drawn() const {
  size_t n = 0;
  for (const Run& r : runs) n += r.count;
  return n;
}

}  // namespace engine::backends
