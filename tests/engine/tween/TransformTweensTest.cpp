/*
 * Checks the tweens that act on an entity's transform: moves, scales, turns, shakes and punches.
 * Each case poses the owner's transform, sometimes under a parent, starts a tween, steps the
 * runtime and compares the pose with a value worked out separately. Turns are compared as
 * rotations and not as Euler angles, because different angles can describe the same pose. Shakes
 * depend on the engine's random generator, so their cases check bounds and end poses, or seed it
 * and compare whole runs.
 */
#include <cmath>

#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Tween;
using engine::Vector3;
namespace tween = engine::tween;
namespace math = engine::math;

namespace {

class TransformTweens : public TweenFixture {
 protected:
  engine::Transform& T() { return owner->transform(); }
};

// Gives the angle in degrees of the turn that takes one rotation to the other, from 0 to 180. The
// absolute value is there because q and -q are the same rotation. The clamp to 1 keeps rounding
// from pushing acos out of its domain, which would give NaN. The result is doubled because a
// quaternion holds half the angle: a half turn has a dot product of 0 with the identity, acos
// gives 90 and the result is 180.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return 2 * std::acos(d) * math::kRad2Deg;
}

TEST_F(TransformTweens, MovesInWorldAndLocalSpaceAndAlongOneAxis) {
  engine::Entity* parent = engine::Entity::Create("parent");
  parent->transform().SetPosition(Vector3(10, 0, 0));
  // The local position stays at 0, so the owner starts at world x 10 and the move to 20 is at 15
  // halfway.
  T().SetParent(&parent->transform(), false);
  tween::Move(T(), Vector3(20, 0, 0), 1).Ease(engine::Easing::Linear);
  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(T().position().x, 15, 1e-4f);
  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(T().localPosition().x, 10, 1e-4f);
  // The first move has used up its 1 s by now; if it were still running it would overwrite this
  // position.
  T().SetLocalPosition(Vector3(1, 2, 3));
  tween::MoveLocalAxis(T(), tween::Axis::Y, -42, 1);
  rt.StepFrames(4, 0.25f);
  // x and z keep what was set above, as the tween drives y alone.
  EXPECT_EQ(T().localPosition(), Vector3(1, -42, 3));
}

TEST_F(TransformTweens, ScaleTweenAndRelativeScale) {
  tween::Scale(T(), 2, 0.5f);
  rt.StepFrames(2, 0.25f);
  EXPECT_EQ(T().localScale(), Vector3(2, 2, 2));
  tween::Scale(T(), Vector3(1, 0, 0), 0.5f).Relative();
  rt.StepFrames(2, 0.25f);
  // Relative adds to the scale found at the start and does not multiply it: (2, 2, 2) + (1, 0, 0).
  EXPECT_EQ(T().localScale(), Vector3(3, 2, 2));
}

TEST_F(TransformTweens, RotationTakesTheShortestWay) {
  T().SetLocalEulerAngles(Vector3(0, 0, 350));
  tween::RotateLocal(T(), Vector3(0, 0, 10), 1).Ease(engine::Easing::Linear);
  rt.StepFrames(2, 0.25f);
  // Halfway through a 20 degree turn across 0, not a 340 degree one.
  EXPECT_NEAR(AngleBetween(T().localRotation(), math::FromEuler(Vector3(0, 0, 0))), 0, 1e-2f);
  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(AngleBetween(T().localRotation(), math::FromEuler(Vector3(0, 0, 10))), 0, 1e-2f);
}

// The shortest-way turn follows the spherical path between its ends, whichever side of the
// sphere they lie on and however close they are.
TEST_F(TransformTweens, ShortestTurnFollowsTheSphericalPath) {
  // The pairs cover a turn across 0, a nearly half turn, a tiny one and one with no turn at all.
  const struct {
    Vector3 from, to;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}},
      {{0, 0, 350}, {0, 0, 10}},
      {{10, 20, 30}, {-170, 40, 200}},
      {{0, 0, 0}, {0, 0.001f, 0}},
      {{0, 90, 0}, {0, 269, 0}},
      {{5, 0, 0}, {5, 0, 0}},
      // Just wide enough to be turned on the sphere, where its weights cancel most.
      {{0, 0, 0}, {0, 0.1f, 0}},
      {{30, -20, 0}, {30, -19.9f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    T().SetLocalEulerAngles(c.from);
    // The start must be read before the first step, since the tween changes the rotation it is
    // compared against.
    const Quaternion a = T().localRotation();
    const Quaternion b = math::FromEuler(c.to);
    Tween t = tween::RotateLocal(T(), c.to, 1).Ease(engine::Easing::Linear);
    // Four steps of 0.2 s stop at 0.8 of the way, so each comparison falls in mid-turn.
    for (int step = 1; step <= 4; ++step) {
      rt.Step(0.2f);
      const Quaternion want = glm::normalize(glm::slerp(a, b, 0.2f * static_cast<float>(step)));
      // By component: a float's acos near 0 degrees is itself off by some hundredths.
      const Quaternion got = T().localRotation();
      // The tween may give the negated quaternion, which is the same rotation, so the signs are
      // matched before comparing components.
      const float sign = glm::dot(got, want) < 0 ? -1.0f : 1.0f;
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], sign * want[k], 1e-5f) << step << " " << k;
    }
    // The tween still has 0.2 s to run and would go on turning the same transform during the next
    // case.
    t.Kill();
  }
}

TEST_F(TransformTweens, EulerModeSpinsBeyond360) {
  // 720 degrees ends where it began, so the end pose alone could not tell two full turns from
  // none. The checks at 180 and 270 do.
  tween::RotateLocal(T(), Vector3(0, 720, 0), 1, tween::RotateMode::Euler).Ease(engine::Easing::Linear);
  rt.Step(0.25f);  // 180 degrees so far
  EXPECT_NEAR(AngleBetween(T().localRotation(), math::FromEuler(Vector3(0, 180, 0))), 0, 1e-2f);
  rt.Step(0.25f / 2);  // 270
  EXPECT_NEAR(AngleBetween(T().localRotation(), math::FromEuler(Vector3(0, 270, 0))), 0, 1e-2f);
  rt.StepFrames(6, 0.25f);
  EXPECT_NEAR(AngleBetween(T().localRotation(), math::Identity()), 0, 1e-2f);
}

TEST_F(TransformTweens, WorldRotationUnderARotatedParent) {
  engine::Entity* parent = engine::Entity::Create("parent");
  parent->transform().SetEulerAngles(Vector3(0, 90, 0));
  T().SetParent(&parent->transform(), false);
  tween::Rotate(T(), Vector3(0, 0, -75), 0.1f);
  rt.StepFrames(2, 0.1f);
  // Read in world space: the parent's 90 degrees about y must be cancelled out, not added to the
  // target.
  EXPECT_NEAR(AngleBetween(T().rotation(), math::FromEuler(Vector3(0, 0, -75))), 0, 1e-2f);
}

struct ShakeCase {
  const char* name;
  // The largest offset allowed on each axis, so an axis at 0 must stay still.
  Vector3 strength;
  int vibrato;
  float randomness;
  // Also decides whether the test expects the late part of the shake to be weaker.
  bool fadeOut;
};

const ShakeCase kShakes[] = {
    {"boss position shake", Vector3(0.2f), 30, 90, true},
    {"one axis", Vector3(0, 0, 10), 10, 90, true},
    {"uneven axes, no fade", Vector3(1, 3, 0.5f), 20, 180, false},
    {"no randomness", Vector3(2), 10, 0, true},
};

TEST_F(TransformTweens, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.name);
    // Seeding anew for each row makes its shake independent of the rows before it.
    engine::Random::SetSeed(7);
    const Vector3 start(4, 5, 6);
    T().SetLocalPosition(start);
    Tween t = tween::ShakePosition(T(), 1, c.strength, c.vibrato, c.randomness, c.fadeOut);
    float largest = 0;
    float lateLargest = 0;
    // Sixty steps add up to 1 s. The extra one covers rounding in the sum that might leave the
    // tween just short of its end.
    for (int i = 0; i < 61 && t.IsActive(); ++i) {
      rt.Step(1 / 60.0f);
      const Vector3 off = T().localPosition() - start;
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(off[k]), c.strength[k] + 1e-5f);
      largest = std::max(largest, glm::length(off));
      // From the 46th step, about 0.77 s in, the offsets count as late; a fading shake must then
      // stay under half its strength.
      if (i >= 45) lateLargest = std::max(lateLargest, glm::length(off));
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(glm::length(T().localPosition() - start), 0, 1e-5f);
    EXPECT_GT(largest, 0.3f * glm::length(c.strength));  // it did shake
    if (c.fadeOut) {
      EXPECT_LT(lateLargest, 0.5f * glm::length(c.strength));
    }
  }
}

TEST_F(TransformTweens, ShakeIsRepeatableWithTheSameSeed) {
  // Seeds before the shake is made and starts from the same position, so the seed is the only
  // difference between runs. Seven frames are about 0.12 s of the 0.5 s shake: it is still off its
  // start, while at the end every seed would give 0. KillAll keeps one run's tween out of the
  // next.
  auto run = [&](unsigned seed) {
    engine::Random::SetSeed(seed);
    T().SetLocalPosition(Vector3(0));
    tween::ShakePosition(T(), 0.5f, 1.0f);
    rt.StepFrames(7, 1 / 60.0f);
    const Vector3 p = T().localPosition();
    tween::KillAll();
    return p;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}

TEST_F(TransformTweens, EndlessRotationShakeLoopsAroundItsStart) {
  // The speed needle: set to -160 degrees, shaken about z, looped for ever.
  T().SetLocalEulerAngles(Vector3(0, 0, -160));
  const Quaternion start = T().localRotation();
  Tween t = tween::ShakeRotation(T(), 0.2f, Vector3(0, 0, 10), 10, 90, true).Loop(-1);
  // One second is about five loops of 0.2 s. If each loop took the last shaken pose as its start,
  // the error could build up past 10 degrees.
  for (int i = 0; i < 60; ++i) {
    rt.Step(1 / 60.0f);
    EXPECT_LE(AngleBetween(T().localRotation(), start), 10 + 1e-2f);
  }
  EXPECT_TRUE(t.IsActive());
  t.Kill();
  // A kill leaves the needle wherever the shake had it, so only the bound is checked and not a
  // return to the start.
  EXPECT_LE(AngleBetween(T().localRotation(), start), 10 + 1e-2f);
}

TEST_F(TransformTweens, PunchSwingsPastTheStartAndReturns) {
  T().SetLocalScale(Vector3(1));
  Tween t = tween::PunchScale(T(), Vector3(0.5f), 0.5f, 10, 1);
  float top = 1, bottom = 1;
  // Runs until the tween ends by itself, so this loop relies on the punch being finite.
  while (t.IsActive()) {
    rt.Step(1 / 60.0f);
    top = std::max(top, T().localScale().x);
    bottom = std::min(bottom, T().localScale().x);
  }
  EXPECT_LE(top, 1.5f + 1e-5f);
  EXPECT_GT(top, 1.3f);
  // Going below the starting scale of 1 is what sets a punch apart from a plain swell and return.
  EXPECT_LT(bottom, 0.9f);
  EXPECT_NEAR(T().localScale().x, 1, 1e-5f);
}

}  // namespace
