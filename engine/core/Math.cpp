/*
 * Colour, rotation, integer and smoothing helpers that keep no state of their own. FromEuler and
 * ToEuler are a pair and must agree on the axis order. Both SmoothDamp overloads run the same Damp
 * template, with the velocity held by the caller between steps.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Reads 0xRRGGBB and ignores higher bits: 0xFF8000 gives red 1, green 128/255 (about 0.502) and
// blue 0.
Color Color::FromHex(unsigned rgb, float alpha) {
  return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

// Unlike math::Lerp, t is not clamped, so a t outside 0..1 extrapolates.
Color Color::Lerp(const Color& from, const Color& to, float t) {
  return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
               from.a + (to.a - from.a) * t);
}

namespace math {

// The axis may have any length but zero.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion FromEuler(const Vector3& degrees) {
  const Quaternion qx = AngleAxis(degrees.x, Vector3(1, 0, 0));
  const Quaternion qy = AngleAxis(degrees.y, Vector3(0, 1, 0));
  const Quaternion qz = AngleAxis(degrees.z, Vector3(0, 0, 1));
  // The rightmost factor acts first: Z, then X, then Y.
  return qy * qx * qz;
}

// Rounding down wraps negatives upward: -30 over 360 is -30 + 360 = 330. The length must not be 0.
float Repeat(float value, float length) { return value - std::floor(value / length) * length; }

float NormalizeAngle(float degrees) {
  float a = Repeat(degrees, 360.0f);
  // An input like -0.000001 gains 360 and rounds to exactly 360, which is outside the range.
  if (a >= 360.0f) a -= 360.0f;
  // Tiny negative noise around 0 reads as 0, never as 359.99999.
  if (a > 359.9999f) a = 0.0f;
  return a;
}

Vector3 ToEuler(const Quaternion& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  auto r = [&](int row, int col) { return m[col][row]; };
  // For this axis order the element is minus the sine of x. Rounding can push it just past 1,
  // where asin would give NaN.
  const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    // With x at 90 degrees up or down, y and z turn about the same line and only their combination
    // can be read. y takes it all: (90, 30, 10) reads back as (90, 20, 0), the same rotation.
    z = 0.0f;
    y = std::atan2(-r(2, 0), r(0, 0));
  }
  return Vector3(NormalizeAngle(x * kRad2Deg), NormalizeAngle(y * kRad2Deg), NormalizeAngle(z * kRad2Deg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = glm::normalize(forward);
  // Normalizing a zero vector gives non-finite numbers, so no direction means no rotation.
  if (!std::isfinite(f.x) || glm::length(f) < 1e-6f) return Identity();
  Vector3 u = up;
  // An up parallel to forward has no cross product with it. The y axis steps in, or z when forward
  // is itself near vertical.
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f)
    u = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
  const Vector3 right = glm::normalize(glm::cross(u, f));
  const Vector3 realUp = glm::cross(f, right);
  glm::mat3 m(right, realUp, f);  // columns: the local x, y, z axes
  return glm::normalize(glm::quat_cast(m));
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::translate(Matrix4(1.0f), position);
  m = m * glm::mat4_cast(rotation);
  // A point is scaled first, then rotated, then moved.
  return glm::scale(m, scale);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

int SaturatingAdd(int a, long long b) {
  long long sum = 0;
  // Even the 64-bit sum can overflow; as a is only an int, the sign of b tells which end was
  // passed.
  if (__builtin_add_overflow(static_cast<long long>(a), b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int ClampToInt(double v) {
  // Only NaN differs from itself.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a falling range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 to = target - current;
  const float distance = glm::length(to);
  // The zero test matters for a negative step, which fails the first test and would then divide by
  // 0.
  if (distance <= maxDistanceDelta || distance == 0) return target;
  return current + to / distance * maxDistanceDelta;
}

namespace {
float Len(const float& v) { return std::abs(v); }
float Len3(const Vector3& v) { return glm::length(v); }
float Dot(float a, float b) { return a * b; }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

// One step of the damped spring on the offset from the target (the closed form of a critically
// damped oscillator with its exponential approximated, as game code commonly does).
template <class V>
V Damp(const V& current, const V& target, V& velocity, float smoothTime, float dt, float maxSpeed,
       float (*length)(const V&)) {
  // Written as "not greater" so that NaN times land on the target too.
  if (!(smoothTime > 0) || !(dt > 0)) {
    velocity = V(0);
    return target;
  }
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Stands in for e^-x: a smoothTime of 0.5 and a dt of 0.1 give x = 0.4 and a decay of about
  // 0.670.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = length(change);
  // Caps the speed by pretending the target is nearer: at maxSpeed 10 and smoothTime 0.5, one 20
  // away is treated as 5 away in the same direction.
  if (len > maxChange && len > 0) change = change * (maxChange / len);
  const V goal = current - change;
  const V temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  V out = goal + (change + temp) * decay;
  // Never past the target: where the step would cross it, stop on it.
  const V before = target - current, after = out - target;
  // Positive when the step went on beyond the target: from 0 toward 10, landing on 11 gives 10 *
  // 1.
  if (Dot(before, after) > 0) {
    out = target;
    velocity = V(0);
  }
  return out;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return Damp<float>(current, target, velocity, smoothTime, deltaTime, maxSpeed, Len);
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  return Damp<Vector3>(current, target, velocity, smoothTime, deltaTime, maxSpeed, Len3);
}

}  // namespace math
}  // namespace engine
