#include "engine/core/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Color Color::FromHex(unsigned rgb, float alpha) {
  return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
  return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
               from.a + (to.a - from.a) * t);
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion FromEuler(const Vector3& degrees) {
  const Quaternion qx = AngleAxis(degrees.x, Vector3(1, 0, 0));
  const Quaternion qy = AngleAxis(degrees.y, Vector3(0, 1, 0));
  const Quaternion qz = AngleAxis(degrees.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

float Repeat(float value, float length) { return value - std::floor(value / length) * length; }

float NormalizeAngle(float degrees) {
  float a = Repeat(degrees, 360.0f);
  if (a >= 360.0f) a -= 360.0f;
  // Tiny negative noise around 0 reads as 0, never as 359.99999.
  if (a > 359.9999f) a = 0.0f;
  return a;
}

Vector3 ToEuler(const Quaternion& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  auto r = [&](int row, int col) { return m[col][row]; };
  const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {
    z = 0.0f;
    y = std::atan2(-r(2, 0), r(0, 0));
  }
  return Vector3(NormalizeAngle(x * kRad2Deg), NormalizeAngle(y * kRad2Deg), NormalizeAngle(z * kRad2Deg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = glm::normalize(forward);
  if (!std::isfinite(f.x) || glm::length(f) < 1e-6f) return Identity();
  Vector3 u = up;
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
  return glm::scale(m, scale);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

int SaturatingAdd(int a, long long b) {
  long long sum = 0;
  if (__builtin_add_overflow(static_cast<long long>(a), b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int ClampToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

}  // namespace math
}  // namespace engine
