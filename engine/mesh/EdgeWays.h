#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh/IndexTable.h"

namespace engine::mesh::cutter {

// The directions an undirected edge was walked in (bit 0 low to high corner, bit 1 back), for
// one face at a time: cleared without freeing its storage.
class EdgeWays {
 public:
  void Reset(size_t edges) {
    const size_t cap = TableCapacity(edges);
    if (keys_.size() < cap) {
      keys_.resize(cap);
      ways_.resize(cap);
    }
    mask_ = cap - 1;
    std::fill(ways_.begin(), ways_.begin() + long(cap), uint8_t(0));
  }
  void Add(uint64_t key, uint8_t way) {
    const size_t i = Slot(key);
    keys_[i] = key;  // claimed: a claimed slot always has a way set
    ways_[i] |= way;
  }
  uint8_t Of(uint64_t key) const { return ways_[Slot(key)]; }

 private:
  size_t Slot(uint64_t key) const {
    size_t i = size_t((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull >> 20) & mask_;
    while (ways_[i] && keys_[i] != key) i = (i + 1) & mask_;
    return i;
  }
  std::vector<uint64_t> keys_;
  std::vector<uint8_t> ways_;
  size_t mask_ = 0;
};

}  // namespace engine::mesh::cutter
