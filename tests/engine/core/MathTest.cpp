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

namespace {
using engine::Vector3;
namespace math = engine::math;

TEST(MathTest, MoveTowardsStepsAtMostTheDeltaAndLandsOnTheTarget) {
  struct Case {
    float current, target, delta, expected;
  };
  const Case cases[] = {
      {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {10, 10, 3, 10}, {0, 10, -2, -2}, {5, 5, 0, 5},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(math::MoveTowards(c.current, c.target, c.delta), c.expected);
  const Vector3 a(1, 2, 3), b(1, 2, 13);
  EXPECT_EQ(math::MoveTowards(a, b, 4), Vector3(1, 2, 7));
  EXPECT_EQ(math::MoveTowards(a, b, 20), b);
  EXPECT_EQ(math::MoveTowards(b, b, 1), b);
  // Diagonal: the step has the delta's length, along the line.
  const Vector3 d = math::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f);
  EXPECT_NEAR(d.x, 1.5f, 1e-6f);
  EXPECT_NEAR(d.y, 2.0f, 1e-6f);
}

// Stepped by hand at 60 frames a second: the value approaches without overshooting, is close
// after a few smooth times, keeps within the speed cap, and a zero time lands at once.
TEST(MathTest, SmoothDampApproachesWithoutOvershootAndHonoursTheSpeedCap) {
  struct Case {
    float smoothTime, maxSpeed;
  };
  const Case cases[] = {{0.3f, std::numeric_limits<float>::infinity()}, {0.1f, 1000}, {1.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothTime);
    float x = 0, v = 0;
    const float dt = 1.0f / 60;
    float last = 0;
    for (int i = 0; i < 600; ++i) {
      x = math::SmoothDamp(x, 10, v, c.smoothTime, dt, c.maxSpeed);
      ASSERT_LE(x, 10.0f);
      ASSERT_GE(x, last);  // monotone toward the target
      EXPECT_LE(x - last, c.maxSpeed * dt * 1.01f + 1e-4f);
      last = x;
    }
    EXPECT_NEAR(x, 10, c.maxSpeed < 5 ? 1e-2f : 1e-3f);
  }
  // Halfway in about one smooth time from rest (critical damping is not a plain lerp).
  float x = 0, v = 0;
  for (int i = 0; i < 30; ++i) x = math::SmoothDamp(x, 1, v, 0.5f, 1.0f / 60);
  EXPECT_GT(x, 0.15f);
  EXPECT_LT(x, 0.6f);
  // No time, or no smoothing: at the target at once, at rest.
  v = 3;
  EXPECT_EQ(math::SmoothDamp(4.0f, 1.0f, v, 0, 0.02f), 1.0f);
  EXPECT_EQ(v, 0.0f);
  Vector3 vel(1, 1, 1);
  EXPECT_EQ(math::SmoothDamp(Vector3(0), Vector3(1, 2, 3), vel, 0.2f, 0), Vector3(1, 2, 3));
  // Vectors move along the line toward the target.
  vel = Vector3(0);
  const Vector3 p = math::SmoothDamp(Vector3(0), Vector3(3, 4, 0), vel, 0.2f, 1.0f / 60);
  EXPECT_NEAR(p.x / p.y, 0.75f, 1e-4f);
  EXPECT_GT(glm::length(p), 0);
  EXPECT_LT(glm::length(p), 5);
}
}  // namespace
