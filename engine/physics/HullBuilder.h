#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::physics::quickhull {

using glm::dvec3;

struct Face {
  uint32_t v[3];
  uint32_t nb[3];  // the face across the edge v[k] -> v[k + 1]
  dvec3 n;         // unit outward normal (zero for a degenerate face)
  double d = 0;
  bool alive = true;
  // Points above this face, waiting to be added: a list linked through the builder's `next_`,
  // in the order they were assigned.
  uint32_t head = ~0u, tail = ~0u;
};

constexpr uint32_t kNone = ~0u;

// Quickhull in double precision: points within `eps` of the hull count as on it, so no face is
// made for them and no sliver of rounding noise tilts a plane.
class Builder {
 public:
  // Its lists are kept from build to build (every piece of a cut builds a hull), so `faces()`
  // holds until the next build on this thread.
  Builder(const std::vector<dvec3>& points, double eps);

  // False when the points are flat or the faces could not be kept consistent.
  bool Run();

  std::vector<Face>& faces() { return faces_; }

 private:
  double Dist(const Face& f, uint32_t i) const { return glm::dot(f.n, p_[i]) - f.d; }

  uint32_t MakeFace(uint32_t a, uint32_t b, uint32_t c);

  // Assigns a point to the first of the faces it lies above; points above none are inside.
  void Assign(uint32_t i, const std::vector<uint32_t>& candidates);

  bool Simplex();
  bool AddPoint(size_t start);

  struct HorizonEdge {
    uint32_t a, b, outer, made;
  };
  struct Scratch {
    std::vector<Face> faces;
    std::vector<uint32_t> next;            // the outside lists' links, by point
    std::vector<uint32_t> startAt, endAt;  // by point: the new face on the horizon edge from, to it
    std::vector<char> seen;
    std::vector<uint32_t> visible, orphans, made;
    std::vector<HorizonEdge> horizon;
  };
  static Scratch& Lists();
  const std::vector<dvec3>& p_;
  double eps_;
  Scratch& s_;
  std::vector<Face>& faces_ = s_.faces;
  std::vector<uint32_t>& next_ = s_.next;
  std::vector<uint32_t>& startAt_ = s_.startAt;
  std::vector<uint32_t>& endAt_ = s_.endAt;
  std::vector<char>& seen_ = s_.seen;
  std::vector<uint32_t>& visible_ = s_.visible;
  std::vector<uint32_t>& orphans_ = s_.orphans;
  std::vector<uint32_t>& made_ = s_.made;
  std::vector<HorizonEdge>& horizon_ = s_.horizon;
};

}  // namespace engine::physics::quickhull
