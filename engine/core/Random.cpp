/*
 * Draws random numbers from one generator kept as a service of the current runtime. Every function
 * gets its bits through Bits, so a source set by a test steers them all, and an added draw shifts
 * the results of those after it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/core/CrashContext.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct RandomState {
  std::mt19937 engine{static_cast<std::mt19937::result_type>(Random::kDefaultSeed)};
  std::function<uint32_t()> source;
};

RandomState& State() { return Runtime::Get().Service<RandomState>(); }
}  // namespace

void Random::SetSeed(uint64_t seed) {
  CrashContext::SetSeed(seed);
  // Mixes both halves of the seed. The initial state takes the plain number instead, so seeding
  // with kDefaultSeed does not repeat an unseeded run.
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  State().engine.seed(seq);
}

uint32_t Random::Bits() {
  RandomState& s = State();
  return s.source ? s.source() : static_cast<uint32_t>(s.engine());
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Lemire's multiply-and-reject: unbiased over the range.
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  uint64_t product = static_cast<uint64_t>(Bits()) * range;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < range) {
    // This is 2^32 modulo the range, the surplus that would favour some results: for a range of 6
    // it is 4, so a low part of 0 to 3 is drawn again.
    const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - range) % range);
    while (low < threshold) {
      product = static_cast<uint64_t>(Bits()) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

// 24 bits fit a float exactly, and the largest divides to exactly 1.
float Random::Value() { return static_cast<float>(Bits() >> 8) / static_cast<float>((1u << 24) - 1u); }

float Random::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  // Rounding may step past an end by one unit.
  return min <= max ? std::fmin(std::fmax(v, min), max) : std::fmin(std::fmax(v, max), min);
}

Vector3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float phi = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return Vector3(r * std::cos(phi), r * std::sin(phi), z);
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125 gives
// radius 0.5.
Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

void Random::SetSource(std::function<uint32_t()> source) { State().source = std::move(source); }

}  // namespace engine
