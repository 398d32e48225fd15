#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

// Making tweens and controlling them together. Every tween has an owner (an entity or a
// component; the ready-made transform tweens are owned by the transform) and dies with it,
// without callbacks. Tweens keep running while their owner is inactive.
namespace engine::tween {

// Adds the tween runner to a runtime. Making the first tween does it too.
void Install(Runtime& runtime);

// A value driven through a getter and a setter, from its value when the tween starts (after the
// delay) to `end`, over `duration` seconds. Ints round to the nearest whole number.
Tween To(const Object* owner, std::function<float()> get, std::function<void(const float&)> set, float end,
         float duration);
Tween To(const Object* owner, std::function<double()> get, std::function<void(const double&)> set, double end,
         float duration);
Tween To(const Object* owner, std::function<int()> get, std::function<void(const int&)> set, int end, float duration);
Tween To(const Object* owner, std::function<Vector2()> get, std::function<void(const Vector2&)> set, const Vector2& end,
         float duration);
Tween To(const Object* owner, std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& end,
         float duration);
Tween To(const Object* owner, std::function<Vector4()> get, std::function<void(const Vector4&)> set, const Vector4& end,
         float duration);
Tween To(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
         float duration);
// Only the alpha of a colour.
Tween Fade(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha,
           float duration);
// A tween that only takes time (its callbacks still run).
Tween Wait(const Object* owner, float seconds);

enum class Axis { X = 0, Y = 1, Z = 2 };
enum class RotateMode {
  Shortest,  // the shortest way to the target orientation
  Euler      // each Euler angle on its own, so targets beyond 360 degrees spin further
};

Tween Move(Transform& t, const Vector3& to, float duration);
Tween MoveLocal(Transform& t, const Vector3& to, float duration);
Tween MoveAxis(Transform& t, Axis axis, float to, float duration);
Tween MoveLocalAxis(Transform& t, Axis axis, float to, float duration);
// Euler angles in degrees (Z, then X, then Y).
Tween Rotate(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateLocal(Transform& t, const Vector3& euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateTo(Transform& t, const Quaternion& to, float duration);
Tween RotateLocalTo(Transform& t, const Quaternion& to, float duration);
Tween Scale(Transform& t, const Vector3& to, float duration);
Tween Scale(Transform& t, float to, float duration);

// Shakes: random offsets around the start value, `vibrato` per second, each turning away from
// the last by up to `randomness` degrees; every offset stays within `strength` (per axis), a
// fading shake shrinks toward the end, and every shake ends where it started. Linear by default;
// the offsets are drawn from the engine's Random when the shake is made.
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, const Vector3& strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
// Punches: out toward `punch` and back, swinging past the start by `elasticity` (0..1) of each
// swing, shrinking, and ending where they started. Linear by default.
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1);

Sequence NewSequence(const Object* owner);

// Together: `complete` finishes them first (with callbacks). Return how many were affected.
int KillAll(bool complete = false);
int KillById(std::string_view id, bool complete = false);
int KillById(int id, bool complete = false);
// Tweens owned by the object, or (for an entity) by one of its components.
int KillTweensOf(const Object* target, bool complete = false);
int PauseById(std::string_view id);
int PauseById(int id);
int PauseTweensOf(const Object* target);
int PlayById(std::string_view id);
int PlayById(int id);
int PlayTweensOf(const Object* target);
std::vector<Tween> TweensOf(const Object* target);
// Live top-level tweens and sequences.
int CountActive();

}  // namespace engine::tween
