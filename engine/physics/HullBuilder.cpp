#include "engine/physics/HullBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::physics::quickhull {

// Its lists are kept from build to build (every piece of a cut builds a hull), so `faces()`
// holds until the next build on this thread.
Builder::Builder(const std::vector<dvec3>& points, double eps) : p_(points), eps_(eps), s_(Lists()) {
  s_.faces.clear();
  s_.seen.clear();
  s_.next.assign(points.size(), kNone);
  s_.startAt.assign(points.size(), kNone);
  s_.endAt.assign(points.size(), kNone);
  // Faces made over a build, dead ones included, stay near four per point.
  s_.faces.reserve(4 * points.size() + 8);
  s_.seen.reserve(4 * points.size() + 8);
}

// False when the points are flat or the faces could not be kept consistent.
bool Builder::Run() {
  if (!Simplex()) return false;
  for (size_t f = 0; f < faces_.size(); ++f) {
    if (!faces_[f].alive || faces_[f].head == kNone) continue;
    if (!AddPoint(f)) return false;  // new faces are appended; the loop reaches them
  }
  return true;
}

uint32_t Builder::MakeFace(uint32_t a, uint32_t b, uint32_t c) {
  Face f;
  f.v[0] = a;
  f.v[1] = b;
  f.v[2] = c;
  f.nb[0] = f.nb[1] = f.nb[2] = kNone;
  const dvec3 n = glm::cross(p_[b] - p_[a], p_[c] - p_[a]);
  const double len = glm::length(n);
  f.n = len > 0 ? n / len : dvec3(0);
  f.d = glm::dot(f.n, p_[a]);
  faces_.push_back(std::move(f));
  seen_.push_back(0);
  return uint32_t(faces_.size() - 1);
}

// Assigns a point to the first of the faces it lies above; points above none are inside.
void Builder::Assign(uint32_t i, const std::vector<uint32_t>& candidates) {
  for (uint32_t f : candidates)
    if (Dist(faces_[f], i) > eps_) {
      Face& face = faces_[f];
      next_[i] = kNone;
      (face.head == kNone ? face.head : next_[face.tail]) = i;
      face.tail = i;
      return;
    }
}

bool Builder::Simplex() {
  const size_t n = p_.size();
  uint32_t lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (uint32_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      if (p_[i][k] < p_[lo[k]][k]) lo[k] = i;
      if (p_[i][k] > p_[hi[k]][k]) hi[k] = i;
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (p_[hi[k]][k] - p_[lo[k]][k] > p_[hi[axis]][axis] - p_[lo[axis]][axis]) axis = k;
  const uint32_t a = lo[axis], b = hi[axis];
  if (glm::length(p_[b] - p_[a]) <= eps_) return false;
  const dvec3 ab = glm::normalize(p_[b] - p_[a]);
  uint32_t c = a;
  double best = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const dvec3 e = p_[i] - p_[a];
    const double dist = glm::length(e - ab * glm::dot(e, ab));
    if (dist > best) best = dist, c = i;
  }
  if (best <= eps_) return false;
  const dvec3 nrm = glm::normalize(glm::cross(p_[b] - p_[a], p_[c] - p_[a]));
  uint32_t d = a;
  best = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const double dist = std::abs(glm::dot(p_[i] - p_[a], nrm));
    if (dist > best) best = dist, d = i;
  }
  if (best <= eps_) return false;
  // Wind every face outward: d lies below abc.
  if (glm::dot(p_[d] - p_[a], nrm) > 0) {
    MakeFace(a, c, b);
    MakeFace(a, b, d);
    MakeFace(b, c, d);
    MakeFace(c, a, d);
  } else {
    MakeFace(a, b, c);
    MakeFace(a, d, b);
    MakeFace(b, d, c);
    MakeFace(c, d, a);
  }
  for (uint32_t f = 0; f < 4; ++f)
    for (int k = 0; k < 3; ++k)
      for (uint32_t g = 0; g < 4; ++g)
        for (int j = 0; j < 3; ++j)
          if (faces_[g].v[j] == faces_[f].v[(k + 1) % 3] && faces_[g].v[(j + 1) % 3] == faces_[f].v[k])
            faces_[f].nb[k] = g;
  const std::vector<uint32_t> all = {0, 1, 2, 3};
  for (uint32_t i = 0; i < n; ++i)
    if (i != a && i != b && i != c && i != d) Assign(i, all);
  return true;
}

bool Builder::AddPoint(size_t start) {
  uint32_t eye = faces_[start].head;
  double far = Dist(faces_[start], eye);
  for (uint32_t i = eye; i != kNone; i = next_[i])
    if (const double dist = Dist(faces_[start], i); dist > far) far = dist, eye = i;

  // Faces the eye sees, grown from the seed across shared edges.
  std::vector<uint32_t>& visible = visible_;
  visible.assign(1, uint32_t(start));
  seen_.resize(faces_.size(), 0);  // 1 seen, 2 visible; cleared again below
  seen_[start] = 2;
  for (size_t k = 0; k < visible.size(); ++k) {
    const Face& f = faces_[visible[k]];
    for (uint32_t twin : f.nb) {
      if (seen_[twin]) continue;
      seen_[twin] = 1;
      if (Dist(faces_[twin], eye) > eps_) {
        seen_[twin] = 2;
        visible.push_back(twin);
      }
    }
  }
  // The horizon: edges from a visible face to one that is not, each with its outer face.
  std::vector<HorizonEdge>& horizon = horizon_;
  std::vector<uint32_t>& orphans = orphans_;
  horizon.clear();
  orphans.clear();
  for (uint32_t fi : visible) {
    const Face& f = faces_[fi];
    for (int e = 0; e < 3; ++e)
      if (seen_[f.nb[e]] != 2) horizon.push_back({f.v[e], f.v[(e + 1) % 3], f.nb[e], kNone});
    for (uint32_t i = f.head; i != kNone; i = next_[i])
      if (i != eye) orphans.push_back(i);
  }
  for (uint32_t fi : visible) {
    faces_[fi].alive = false;
    faces_[fi].head = faces_[fi].tail = kNone;
    for (uint32_t nb : faces_[fi].nb) seen_[nb] = 0;
    seen_[fi] = 0;
  }
  std::vector<uint32_t>& made = made_;
  made.clear();
  for (HorizonEdge& h : horizon) {
    h.made = MakeFace(h.a, h.b, eye);
    made.push_back(h.made);
    Face& outer = faces_[h.outer];
    int j = 0;
    while (j < 3 && !(outer.v[j] == h.b && outer.v[(j + 1) % 3] == h.a)) ++j;
    if (j == 3) return false;
    outer.nb[j] = h.made;
    faces_[h.made].nb[0] = h.outer;
  }
  // Side edges: (b, eye) meets the new face starting at b, (eye, a) the one ending at a (the
  // last such, should a corner start two horizon edges).
  for (const HorizonEdge& h : horizon) {
    startAt_[h.a] = h.made;
    endAt_[h.b] = h.made;
  }
  bool linked = true;
  for (const HorizonEdge& h : horizon) {
    Face& f = faces_[h.made];
    f.nb[1] = startAt_[h.b];
    f.nb[2] = endAt_[h.a];
    linked = linked && f.nb[1] != kNone && f.nb[2] != kNone;
  }
  for (const HorizonEdge& h : horizon) startAt_[h.a] = endAt_[h.b] = kNone;
  if (!linked) return false;
  for (uint32_t i : orphans) Assign(i, made);
  return true;
}

Builder::Scratch& Builder::Lists() {
  thread_local Scratch scratch;
  return scratch;
}

}  // namespace engine::physics::quickhull
