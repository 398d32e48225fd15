#include "engine/backends/UiReorderPass.h"

#include <algorithm>
#include <cmath>

namespace engine::backends {
namespace {
struct Bounds {
  float x0, y0, x1, y1;
  bool Meets(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
bool SameKind(const FlatList::Run& a, const FlatList::Run& b) {
  return a.texture == b.texture && a.mask == b.mask && a.opaque == b.opaque && a.uniform == b.uniform;
}
}  // namespace

void UiReorderPass::Run(FlatList& list) {
  struct Bucket {
    std::vector<FlatList::Run> runs;
    std::vector<Bounds> bounds;  // of each run
    Bounds all;                  // of them together
  };
  std::vector<Bucket> buckets;
  for (const FlatList::Run& r : list.runs) {
    if (r.count == 0) continue;
    const FlatVertex* v = &list.vertices[r.first];
    Bounds p{v[0].x, v[0].y, v[0].x, v[0].y};
    for (size_t i = 0; i < r.count; ++i)
      p = {std::min(p.x0, v[i].x), std::min(p.y0, v[i].y), std::max(p.x1, v[i].x), std::max(p.y1, v[i].y)};
    // A pixel wider all round: whatever the driver's rounding, no pixel of it lies outside.
    p = {std::floor(p.x0) - 1, std::floor(p.y0) - 1, std::ceil(p.x1) + 1, std::ceil(p.y1) + 1};
    // Back past every later bucket that lies clear of it, to the last one of its kind.
    Bucket* into = nullptr;
    for (auto it = buckets.rbegin(); it != buckets.rend(); ++it) {
      if (SameKind(it->runs.front(), r)) {
        into = &*it;
        break;
      }
      if (it->all.Meets(p) &&
          std::any_of(it->bounds.begin(), it->bounds.end(), [&](const Bounds& q) { return q.Meets(p); }))
        break;
    }
    if (!into) {
      buckets.push_back({{}, {}, p});
      into = &buckets.back();
    }
    into->runs.push_back(r);
    into->bounds.push_back(p);
    into->all = {std::min(into->all.x0, p.x0), std::min(into->all.y0, p.y0), std::max(into->all.x1, p.x1),
                 std::max(into->all.y1, p.y1)};
  }
  list.runs.clear();
  for (const Bucket& b : buckets) list.runs.insert(list.runs.end(), b.runs.begin(), b.runs.end());
}

}  // namespace engine::backends
