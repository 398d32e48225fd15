#pragma once

#include <cstring>

#include "engine/core/Math.h"
#include "engine/mesh/IndexTable.h"

namespace engine::mesh::cutter {

// Positions are welded bit for bit, so seams (split normals or uvs) still share cut points.
struct PosKey {
  uint32_t x, y, z;
  bool operator==(const PosKey&) const = default;
};
inline PosKey KeyOf(Vector3 v) {
  v += Vector3(0.0f);  // -0 and +0 weld together
  PosKey k;
  std::memcpy(&k.x, &v.x, 4);
  std::memcpy(&k.y, &v.y, 4);
  std::memcpy(&k.z, &v.z, 4);
  return k;
}

inline uint64_t PosBits(const PosKey& k) {
  return (uint64_t(k.x) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(k.y) << 21) ^ k.z;
}

// Exact position keys: the 96 bits do not fit a table key, so positions get ids through a hash
// of the bits checked against the stored position.
class PositionIds {
 public:
  void Reset(size_t expected) {
    table_.Reset(expected);
    keys_.clear();
  }
  uint32_t Id(const Vector3& v, bool& added) {
    const PosKey k = KeyOf(v);
    uint64_t h = PosBits(k);
    while (true) {
      uint32_t& slot = table_.Find(h, uint32_t(keys_.size()), added);
      if (added) {
        keys_.push_back(k);
        return slot;
      }
      if (keys_[slot] == k) return slot;
      h = h * 0x2545F4914F6CDD1Dull + 1;  // a different position under the same hash: probe on
    }
  }
  size_t size() const { return keys_.size(); }
  const PosKey& KeyOfId(uint32_t id) const { return keys_[id]; }

 private:
  IndexTable table_;
  std::vector<PosKey> keys_;
};

}  // namespace engine::mesh::cutter
