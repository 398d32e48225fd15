/*
 * Checks the easing functions against values worked out by hand, then the keyed EaseCurve. The
 * easing tests cover the end points, the table of mid values, and the overshoot parameter of the
 * back easing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::EaseCurve;
using engine::Easing;

namespace {

TEST(Easing, EveryEasingStartsAtZeroAndEndsAtOne) {
  // Walks the enumerators as numbers from 0, so they must stay contiguous, and one added after
  // InOutBounce is missed until this bound moves.
  for (int i = 0; i <= static_cast<int>(Easing::InOutBounce); ++i) {
    const auto e = static_cast<Easing>(i);
    SCOPED_TRACE(engine::EasingName(e));
    EXPECT_NEAR(Ease(e, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Ease(e, 1.0f), 1.0f, 1e-5f);
  }
}

// One expected point: easing at progress t. For example OutQuad at 0.25 is 1 - 0.75 * 0.75 =
// 0.4375, and InBounce at 0.5 is 1 minus OutBounce at 0.5, or 0.234375.
struct Mid {
  Easing easing;
  float t;
  float expected;
};

// Values worked out by hand from the closed forms.
const Mid kMids[] = {
    {Easing::Linear, 0.3f, 0.3f},
    {Easing::InSine, 0.5f, 1 - std::sqrt(0.5f)},
    {Easing::OutSine, 0.5f, std::sqrt(0.5f)},
    {Easing::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
    {Easing::InQuad, 0.5f, 0.25f},
    {Easing::OutQuad, 0.5f, 0.75f},
    {Easing::OutQuad, 0.25f, 0.4375f},
    {Easing::InOutQuad, 0.25f, 0.125f},
    {Easing::InOutQuad, 0.75f, 0.875f},
    {Easing::InCubic, 0.5f, 0.125f},
    {Easing::OutCubic, 0.5f, 0.875f},
    {Easing::InOutCubic, 0.25f, 0.0625f},
    {Easing::InQuart, 0.5f, 0.0625f},
    {Easing::OutQuart, 0.5f, 0.9375f},
    {Easing::InOutQuart, 0.25f, 0.03125f},
    {Easing::InQuint, 0.5f, 0.03125f},
    {Easing::OutQuint, 0.5f, 0.96875f},
    {Easing::InOutQuint, 0.75f, 1 - 0.015625f},
    {Easing::InExpo, 0.5f, 0.03125f},
    {Easing::OutExpo, 0.5f, 0.96875f},
    {Easing::InOutExpo, 0.25f, 0.015625f},
    {Easing::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    {Easing::OutCirc, 0.5f, std::sqrt(0.75f)},
    {Easing::InOutCirc, 0.25f, (1 - std::sqrt(0.75f)) / 2},
    // Back with overshoot s = 1.70158: t²((s+1)t − s).
    {Easing::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {Easing::OutBack, 0.5f, 1 + 2.70158f * -0.125f + 1.70158f * 0.25f},
    {Easing::InOutBack, 0.5f, 0.5f},
    // Elastic, period 0.3: 2^(−10t)·sin((t − 0.075)·2π/0.3) + 1; at 0.5 the sine is sin(150°).
    {Easing::OutElastic, 0.5f, 1 + 0.03125f * 0.5f},
    {Easing::InElastic, 0.5f, -0.03125f * 0.5f},
    {Easing::InOutElastic, 0.5f, 0.5f},
    {Easing::OutBounce, 0.5f, 0.765625f},
    {Easing::OutBounce, 0.2f, 7.5625f * 0.04f},
    {Easing::InBounce, 0.5f, 1 - 0.765625f},
    {Easing::InOutBounce, 0.5f, 0.5f},
};

TEST(Easing, KnownMidValues) {
  for (const Mid& m : kMids) {
    // Names the easing and its t in a failure, since the rows share one expectation.
    SCOPED_TRACE(std::string(engine::EasingName(m.easing)) + " at " + std::to_string(m.t));
    EXPECT_NEAR(Ease(m.easing, m.t), m.expected, 1e-4f);
  }
}

TEST(Easing, BackOvershootsAndTakesAParameter) {
  float peak = 0;
  // Samples the curve in steps of 0.01. The value at 0.5 is already about 1.088, above the limit
  // below.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Ease(Easing::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.05f);
  // No overshoot at all with s = 0: out-back becomes out-cubic.
  EXPECT_NEAR(Ease(Easing::OutBack, 0.5f, 0.0f), Ease(Easing::OutCubic, 0.5f), 1e-5f);
}

// Tweens that set no easing play this one, so changing it alters their motion.
TEST(Easing, DefaultIsOutQuad) { EXPECT_EQ(engine::kDefaultEasing, Easing::OutQuad); }

TEST(EaseCurve, LinearKeysInterpolateAndHoldOutside) {
  const EaseCurve curve = EaseCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0.5f}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
  // Halfway between the keys at 0 and 0.5, so halfway from 0 to 1. At 0.75 it is halfway from 1
  // down to 0.5, which gives 0.75.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.75f);
  // Beyond the last key its value, 0.5, is held; the slope is not continued.
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 0.5f);
}

TEST(EaseCurve, FlatSlopesGiveSmoothStep) {
  // Hermite with zero slopes at both ends is 3u² − 2u³.
  const EaseCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
  // The formula gives 0.1875 - 0.03125 = 0.15625, below the 0.25 of a straight line, so ignored
  // slopes would be noticed here but not at the midpoint.
  EXPECT_NEAR(curve.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
}

}  // namespace
