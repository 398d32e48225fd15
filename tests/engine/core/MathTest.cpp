// Arithmetic that holds at the int range instead of overflowing.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/Math.h"

namespace {

TEST(MathTest, SaturatingAddHoldsAtTheIntRange) {
  struct Case {
    int a;
    long long b;
    int sum;
  };
  const Case cases[] = {
      {1, 2, 3},
      {INT_MAX, 1, INT_MAX},
      {INT_MIN, -1, INT_MIN},
      {INT_MAX, LLONG_MAX, INT_MAX},
      {INT_MIN, LLONG_MIN, INT_MIN},
      {-1, INT_MIN, INT_MIN},
      {INT_MIN, static_cast<long long>(INT_MAX) * 2 + 1, INT_MAX},
      {5, -6, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::math::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(MathTest, ClampToIntTruncatesInsideTheRangeAndHoldsOutsideIt) {
  EXPECT_EQ(engine::math::ClampToInt(2.9), 2);
  EXPECT_EQ(engine::math::ClampToInt(-2.9), -2);
  EXPECT_EQ(engine::math::ClampToInt(3.4e38), INT_MAX);
  EXPECT_EQ(engine::math::ClampToInt(-3.4e38), INT_MIN);
  EXPECT_EQ(engine::math::ClampToInt(INFINITY), INT_MAX);
  EXPECT_EQ(engine::math::ClampToInt(std::nan("")), 0);
}

}  // namespace
