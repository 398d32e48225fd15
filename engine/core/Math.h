#pragma once

#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  static Color FromHex(unsigned rgb, float alpha = 1.0f);
  static Color Lerp(const Color& from, const Color& to, float t);
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Euler angles in degrees, applied Z first, then X, then Y, about the parent's axes.
Quaternion FromEuler(const Vector3& degrees);
// Reads back Euler angles of the same order, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
float Repeat(float value, float length);
// The angle in [0, 360) equal to the given one.
float NormalizeAngle(float degrees);
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
// A step from current toward target of at most maxDelta (landing on the target when nearer); a
// negative maxDelta steps away.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// Critically damped approach of target over about smoothTime seconds: velocity is the caller's
// state between calls; the speed is capped at maxSpeed; never overshoots the target. A
// smoothTime or deltaTime of 0 or less lands on the target at once.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());
// a + b held at the int range instead of overflowing.
int SaturatingAdd(int a, long long b);
// A floating value as an int, held at the int range (NaN reads as 0): a plain cast of a value
// outside the range is undefined.
int ClampToInt(double v);
}  // namespace math

}  // namespace engine
