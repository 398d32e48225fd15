#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine::tween::detail {

// Turns a transform (its owner, so it is alive whenever this renders) in world or local space.
class RotationTween : public TweenCore {
 public:
  RotationTween() { showsByLoop = true; }
  Transform* target = nullptr;
  bool local = false;
  RotateMode mode = RotateMode::Shortest;

 private:
  // Read on every update, so next to the shared state.
  Quaternion startQ_{1, 0, 0, 0}, endQ_{1, 0, 0, 0};
  Vector3 startE_{0, 0, 0}, endE_{0, 0, 0};
  // The shortest path's constants, fixed once both ends are: the far end on startQ_'s side, the
  // angle between them and its sine (glm::slerp's own steps, done once).
  Quaternion nearEndQ_{1, 0, 0, 0};
  float angle_ = 0, sinAngle_ = 0;
  bool lerp_ = true;
  bool captured_ = false;

 public:
  bool byQuaternion = false;
  Vector3 givenEuler{0, 0, 0};
  Quaternion givenRotation{1, 0, 0, 0};

  void Startup() override;
  bool MakeFrom(bool relative) override;
  void Render(double from, double to, bool forward, int loopsBefore, bool fire) override;
  void Show(int loop, float fraction) override;

 private:
  void Captured();
  Quaternion Slerp(float t) const;
  Quaternion Read() const;
  void Write(const Quaternion& q) const;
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
