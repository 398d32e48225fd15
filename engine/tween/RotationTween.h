#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine::tween::detail {

// A turn between two fixed ends: the shortest way (glm::slerp's steps, the constants worked out
// once) or angle by angle.
struct TurnPath {
  Quaternion start{1, 0, 0, 0};
  Quaternion nearEnd{1, 0, 0, 0};  // the far end on start's side
  Vector3 startE{0, 0, 0}, endE{0, 0, 0};
  // sin((1 - e)θ) / sin θ = cos eθ - cot θ · sin eθ: one sine and cosine of eθ give both weights.
  float angle = 0, cotAngle = 0, invSinAngle = 0;
  bool lerp = true;
  bool euler = false;

  // The rotation at the eased fraction `e` of loop `loop`.
  Quaternion At(float e, int loop, bool incremental) const {
    if (euler) {
      if (incremental) e += static_cast<float>(loop);
      return math::FromEuler(startE + (endE - startE) * e);
    }
    if (lerp)
      return Quaternion(glm::mix(start.w, nearEnd.w, e), glm::mix(start.x, nearEnd.x, e),
                        glm::mix(start.y, nearEnd.y, e), glm::mix(start.z, nearEnd.z, e));
    float s, c;
    ::sincosf(e * angle, &s, &c);
    return (c - cotAngle * s) * start + (s * invSinAngle) * nearEnd;
  }
};

// Turns a transform (its owner, so it is alive whenever this renders) in world or local space.
class RotationTween : public TweenCore {
 public:
  RotationTween() { showsByLoop = true; }
  Transform* target = nullptr;
  bool local = false;
  RotateMode mode = RotateMode::Shortest;

 private:
  // Read on every update, so next to the shared state.
  TurnPath path_;
  Quaternion startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
  Vector3 startE_{0, 0, 0}, endE_{0, 0, 0};
  bool captured_ = false;

 public:
  bool byQuaternion = false;
  Vector3 givenEuler{0, 0, 0};
  Quaternion givenRotation{1, 0, 0, 0};

  const TurnPath& path() const { return path_; }
  void Startup() override;
  bool MakeFrom(bool relative) override;
  void Render(double from, double to, bool forward, int loopsBefore, bool fire) override;
  void Show(int loop, float fraction) override;
  // Both setters normalize what they keep.
  static void Write(Transform& target, bool local, const Quaternion& q) {
    if (local)
      target.SetLocalRotation(q);
    else
      target.SetRotation(q);
  }

 private:
  void Captured();
  Quaternion Read() const;
};

// Adds a path of offsets (shakes, punches) to a transform's local position, rotation or scale.
class OffsetPathTween : public TweenCore {
 public:
  OffsetPathTween() { showsByLoop = true; }
  enum class Kind { Position, Rotation, Scale };
  Transform* target = nullptr;
  Kind kind = Kind::Position;
  std::vector<Vector3> points;  // starts and ends at zero

  void Startup() override;
  void Render(double from, double to, bool forward, int loopsBefore, bool fire) override;
  void Show(int loop, float fraction) override;
  Vector3 OffsetAt(float fraction) const;

 private:
  Vector3 baseV_{0, 0, 0};
  Quaternion baseQ_{1, 0, 0, 0};
};

}  // namespace engine::tween::detail
