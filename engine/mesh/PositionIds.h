#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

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

// Exact position keys: ids in order of first sight, through an open-addressing table of ids
// probed by a hash of the 96 bits and checked against the stored key. Cleared without freeing
// its storage.
class PositionIds {
 public:
  static constexpr uint32_t kEmpty = ~0u;
  void Reset(size_t expected) {
    const size_t cap = TableCapacity(expected);
    if (slots_.size() < cap) slots_.resize(cap);
    mask_ = cap - 1;
    std::fill(slots_.begin(), slots_.begin() + long(cap), kEmpty);
    keys_.clear();
  }
  uint32_t Id(const Vector3& v, bool& added) {
    if ((keys_.size() + 1) * 2 > mask_ + 1) Grow();  // at most half full, and never unsized
    const PosKey k = KeyOf(v);
    for (size_t i = Slot(k);; i = (i + 1) & mask_) {
      const uint32_t id = slots_[i];
      if (id == kEmpty) {
        slots_[i] = uint32_t(keys_.size());
        keys_.push_back(k);
        added = true;
        return slots_[i];
      }
      if (keys_[id] == k) {
        added = false;
        return id;
      }
    }
  }
  size_t size() const { return keys_.size(); }
  const PosKey& KeyOfId(uint32_t id) const { return keys_[id]; }

 private:
  size_t Slot(const PosKey& k) const {
    uint64_t h = PosBits(k);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return size_t(h) & mask_;
  }
  void Grow() {
    const size_t cap = (mask_ + 1) * 2;
    slots_.assign(cap, kEmpty);
    mask_ = cap - 1;
    for (uint32_t id = 0; id < keys_.size(); ++id) {
      size_t i = Slot(keys_[id]);
      while (slots_[i] != kEmpty) i = (i + 1) & mask_;
      slots_[i] = id;
    }
  }
  std::vector<uint32_t> slots_;
  std::vector<PosKey> keys_;
  size_t mask_ = 0;
};

}  // namespace engine::mesh::cutter
