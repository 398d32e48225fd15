/*
 * Turns a fraction of a tween's time into a fraction of its change, either by formula or from a
 * curve of keys. Ease picks the formula, working out most families in place and passing bounce and
 * elastic to the helpers before it. EaseCurve keeps its keys sorted by time, which Evaluate relies
 * on to find the two keys around t. The plain formulas don't clamp t, so callers should keep it in
 * 0..1.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;

// Four arcs of one parabola, touching 1 at t = 1/d, 2/d, 2.5/d and 1. In the later arcs t is
// measured again from the arc's middle, where the curve is lowest: 0.75, 0.9375, then 0.984375. At
// t = 0.5 the second arc applies: t becomes -0.125 / d, its square times n is 0.015625, and the
// result is 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift of an elastic ease; an amplitude below 1 is raised to 1 (Penner's form).
float ElasticShift(float& a, float p) {
  // The reference hands the raised amplitude back to the caller. Below 1 the asin would get an
  // argument out of its range; p / 4 is what the formula gives at exactly 1.
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  // Chosen so that a * sin(-s * 2 * pi / p) is -1, which makes the out form start at 0 whatever
  // the amplitude.
  return p / (2 * kPi) * std::asin(1 / a);
}

// Elastic in: a decaying sine, amplitude a, period p (Penner's form).
float InElastic(float t, float a, float p) {
  // The ends are returned exactly, as the decay term is still about 0.001 at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = ElasticShift(a, p);
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = ElasticShift(a, p);
  // t now runs from -1 to 1: the swing grows up to the middle and decays after it. Both halves
  // give 0.5 at t = 0, so they join.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) * 0.5f + 1;
}

}  // namespace

float Ease(Easing easing, float t, float param, float period) {
  // Used by the back family only; elastic gets the raw param, where a negative value ends up as
  // amplitude 1. A param of 0 is kept and turns InBack into a plain cubic.
  const float s = param < 0 ? kBackOvershoot : param;
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Easing::OutSine:
      return std::sin(t * kHalfPi);
    case Easing::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return t * (2 - t);
    case Easing::InOutQuad:
      // The two parabolas meet at t = 0.5, where both give 0.5.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::InCubic:
      return t * t * t;
    case Easing::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Easing::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      // u runs from -1 to 0 over the second half, so the curve goes from 0.5 to 1.
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Easing::InQuart:
      return t * t * t * t;
    case Easing::OutQuart: {
      const float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Easing::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      // Here u runs from -0.5 to 0, and the factor 8 makes up for it: 1 - 8 * 0.0625 = 0.5 at the
      // join.
      const float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Easing::InQuint:
      return t * t * t * t * t;
    case Easing::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Easing::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Easing::InExpo:
      // The power is about 0.001 at t = 0, so the start is returned as an exact 0.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Easing::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Easing::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
      return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Easing::InCirc:
      // The max keeps sqrt from a negative argument when t goes past 1.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Easing::OutCirc: {
      const float u = t - 1;
      return std::sqrt(std::max(0.0f, 1 - u * u));
    }
    case Easing::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
      const float u = 2 * t - 2;
      return 0.5f * (std::sqrt(std::max(0.0f, 1 - u * u)) + 1);
    }
    case Easing::InBack:
      // Below 0 while t < s / (s + 1), about 0.63 for the default overshoot; t = 0.5 gives about
      // -0.088.
      return t * t * ((s + 1) * t - s);
    case Easing::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Easing::InOutBack: {
      const float s2 = s * 1.525f;
      // u covers one unit per half, and both branches give 0.5 where they meet.
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Easing::InElastic:
      return InElastic(t, param, period > 0 ? period : 0.3f);
    case Easing::OutElastic:
      return OutElastic(t, param, period > 0 ? period : 0.3f);
    case Easing::InOutElastic:
      return InOutElastic(t, param, period > 0 ? period : 0.45f);
    case Easing::InBounce:
      // The out bounce played backwards and upside down.
      return 1 - OutBounce(1 - t);
    case Easing::OutBounce:
      return OutBounce(t);
    case Easing::InOutBounce:
      // Each half is a bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enum, which is then treated as linear.
  return t;
}

const char* EasingName(Easing easing) {
  // Indexed by the enum's value, so a new easing needs its name at the same position here.
  static const char* const names[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  const auto i = static_cast<size_t>(easing);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given; such a pair makes a jump from the
  // first value to the second.
  std::stable_sort(keys_.begin(), keys_.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(const std::vector<std::pair<float, float>>& points) {
  std::vector<EaseKey> keys;
  for (const auto& [time, value] : points) keys.push_back(EaseKey{time, value, 0, 0});
  // The constructor sorts the keys, so the slopes below come from neighbours in time, not in the
  // order of the points.
  EaseCurve curve(std::move(keys));
  auto& k = curve.keys_;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    const float dt = k[i + 1].time - k[i].time;
    // Points at the same time get slope 0 instead of a division by zero. From (0, 0) to (2, 1) the
    // slope is 0.5.
    const float slope = dt > 0 ? (k[i + 1].value - k[i].value) / dt : 0;
    k[i].outSlope = slope;
    k[i + 1].inSlope = slope;
  }
  return curve;
}

float EaseCurve::Evaluate(float t) const {
  // A curve without keys acts as a linear ease.
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // With t strictly between the first and last times, this finds a key after the first, so both it
  // and the one before it exist.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const EaseKey& k) { return v < k.time; });
  const EaseKey& b = *it;
  const EaseKey& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Cubic Hermite segment.
  const float u = (t - a.time) / dt;
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  // Slopes are per unit of time while u runs 0..1, hence the dt. At u = 0.5 the values weigh 0.5
  // each and the slopes 0.125 and -0.125, so equal slopes cancel and leave the midpoint.
  return h00 * a.value + h10 * dt * a.outSlope + h01 * b.value + h11 * dt * b.inSlope;
}

}  // namespace engine
