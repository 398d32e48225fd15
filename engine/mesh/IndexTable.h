#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::mesh::cutter {

inline uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

// Slots of an open-addressing table for n keys: a power of two, at most half full.
inline size_t TableCapacity(size_t n) {
  size_t cap = 16;
  while (cap < n * 2) cap *= 2;
  return cap;
}

// Open-addressing map from a 64-bit key to an index, cleared without freeing its storage, so a
// run of cuts allocates nothing once its tables have grown.
class IndexTable {
 public:
  static constexpr uint32_t kNone = ~0u;
  void Reset(size_t expected) {
    const size_t cap = TableCapacity(expected);
    if (keys_.size() < cap) {
      keys_.resize(cap);
      values_.resize(cap);
      used_.resize(cap);
    }
    mask_ = cap - 1;
    std::fill(used_.begin(), used_.begin() + long(cap), uint8_t(0));
    count_ = 0;
  }
  // The slot's value, inserting `value` when the key is new (`added` tells).
  uint32_t& Find(uint64_t key, uint32_t value, bool& added) {
    if (count_ * 2 >= mask_ + 1) Grow();
    size_t i = Mix(key) & mask_;
    while (used_[i]) {
      if (keys_[i] == key) {
        added = false;
        return values_[i];
      }
      i = (i + 1) & mask_;
    }
    used_[i] = 1;
    keys_[i] = key;
    values_[i] = value;
    ++count_;
    added = true;
    return values_[i];
  }
  size_t size() const { return count_; }

 private:
  static size_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return size_t(k);
  }
  void Grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> values;
    for (size_t i = 0; i <= mask_; ++i)
      if (used_[i]) {
        keys.push_back(keys_[i]);
        values.push_back(values_[i]);
      }
    const size_t cap = (mask_ + 1) * 2;
    keys_.assign(cap, 0);
    values_.assign(cap, 0);
    used_.assign(cap, 0);
    mask_ = cap - 1;
    count_ = 0;
    bool added = false;
    for (size_t i = 0; i < keys.size(); ++i) Find(keys[i], values[i], added);
  }
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  std::vector<uint8_t> used_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

}  // namespace engine::mesh::cutter
