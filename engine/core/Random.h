#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

// The one source of random numbers (per runtime). It starts from a fixed seed, so runs and
// tests repeat; the front end seeds it (--seed, or the time when none is given).
class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 20261218;
  static void SetSeed(uint64_t seed);
  // [min, max); min when max <= min.
  static int Range(int min, int max);
  // [min, max], both ends included.
  static float Range(float min, float max);
  // [0, 1], both ends included.
  static float Value();
  static Vector3 OnUnitSphere();
  static Vector3 InsideUnitSphere();
  // 32 random bits.
  static uint32_t Bits();
  // Tests: every draw takes its bits from `source` until it is reset with nullptr.
  static void SetSource(std::function<uint32_t()> source);
};

}  // namespace engine
