/*
 * Checks the static random generator for repeatable seeds, for the ends of its integer and float
 * ranges, and for points on and in the unit sphere. Each test creates a Runtime before it draws,
 * and a new Runtime brings the generator back to its default seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using engine::Random;

namespace {

std::vector<int> Draw(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000000));
  return out;
}

TEST(RandomTest, SameSeedSameSequenceAndEachRuntimeStartsFromTheDefaultSeed) {
  std::vector<int> first, second, fresh;
  {
    engine::Runtime rt;
    Random::SetSeed(42);
    first = Draw(20);
    Random::SetSeed(42);
    second = Draw(20);
    Random::SetSeed(43);
    EXPECT_NE(Draw(20), first);
  }
  {
    engine::Runtime rt;
    fresh = Draw(20);
  }
  // The first runtime ended on seed 43, yet the second and third must agree, so no generator state
  // leaks from one to the next.
  engine::Runtime rt;
  EXPECT_EQ(first, second);
  EXPECT_EQ(Draw(20), fresh);
}

TEST(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
  engine::Runtime rt;
  Random::SetSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives its lower argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
  const int big = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(big, INT32_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  engine::Runtime rt;
  // The source reads this by reference, so changing it sets the next draw.
  uint32_t bits = 0;
  Random::SetSource([&] { return bits; });
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
  EXPECT_EQ(Random::Value(), 0.0f);
  bits = 0xFFFFFFFFu;
  EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
  EXPECT_EQ(Random::Value(), 1.0f);
  EXPECT_EQ(Random::Range(0, 10), 9);
  // A null source brings back the generator's own numbers, which the loop needs.
  Random::SetSource(nullptr);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(-1.5f, 1.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 1.5f);
  }
}

TEST(RandomTest, PointsOnAndInTheUnitSphere) {
  engine::Runtime rt;
  Random::SetSeed(3);
  engine::Vector3 sum(0);
  for (int i = 0; i < 4000; ++i) {
    const engine::Vector3 on = Random::OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-4f);
    // The mean of 4000 even directions is typically about 1/sqrt(4000), or 0.016, long.
    sum += on;
    ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-5f);
  }
  // Spread over the whole sphere: the mean direction is near the centre.
  EXPECT_LT(glm::length(sum / 4000.0f), 0.05f);
}

}  // namespace
