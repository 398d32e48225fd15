/*
 * Turns a target from one rotation to another, or moves its position, scale or rotation along a
 * list of offsets from where it began. Startup or MakeFrom settles the end points first, and for
 * rotations Captured derives the constants in path_ from them. Render then gets the loop and
 * fraction from LoopAt, and Show eases the fraction and writes the result to the target.
 */
#include "engine/tween/RotationTween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {

Quaternion RotationTween::Read() const { return local ? target->localRotation() : target->rotation(); }

void RotationTween::Startup() {
  // MakeFrom sets the flag too, so a later Startup doesn't replace its end points with the
  // rotation it has just written.
  if (captured_) return;
  captured_ = true;
  startQ_ = Read();
  startE_ = math::ToEuler(startQ_);
  if (byQuaternion) {
    endQ_ = relative ? startQ_ * givenRotation : givenRotation;
    endE_ = math::ToEuler(endQ_);
  } else {
    // Angles are added as numbers, so whole turns survive in endE_, while endQ_ can't hold them.
    endE_ = relative ? startE_ + givenEuler : givenEuler;
    endQ_ = math::FromEuler(endE_);
  }
  Captured();
}

void RotationTween::Captured() {
  path_.start = startQ_;
  path_.nearEnd = endQ_;
  path_.startE = startE_;
  path_.endE = endE_;
  path_.euler = mode == RotateMode::Euler;
  float cosTheta = glm::dot(startQ_, endQ_);
  // A quaternion and its negative are the same rotation; flipping the end makes the dot product
  // positive and the turn the shorter one.
  if (cosTheta < 0) {
    path_.nearEnd = -endQ_;
    cosTheta = -cosTheta;
  }
  // For nearly equal rotations the sine is close to 0 and the divisions below would blow up. This
  // also keeps a dot product rounded above 1 away from acos.
  path_.lerp = cosTheta > 1 - glm::epsilon<float>();
  path_.angle = path_.lerp ? 0 : std::acos(cosTheta);
  const float sinAngle = std::sin(path_.angle);
  path_.cotAngle = path_.lerp ? 0 : std::cos(path_.angle) / sinAngle;
  path_.invSinAngle = path_.lerp ? 0 : 1 / sinAngle;
}

// The roles are swapped: the current rotation becomes the end and the given one the start. The
// start is written at once, so the target jumps there before the first Render.
bool RotationTween::MakeFrom(bool rel) {
  const Quaternion now = Read();
  const Vector3 nowE = math::ToEuler(now);
  endQ_ = now;
  endE_ = nowE;
  if (byQuaternion) {
    startQ_ = rel ? now * givenRotation : givenRotation;
    startE_ = math::ToEuler(startQ_);
  } else {
    startE_ = rel ? nowE + givenEuler : givenEuler;
    startQ_ = math::FromEuler(startE_);
  }
  captured_ = true;
  Captured();
  Write(*target, local, startQ_);
  return true;
}

void RotationTween::Render(double, double to, bool forward, int, bool) {
  int loop;
  float fraction;
  LoopAt(to, forward, loop, fraction);
  RotationTween::Show(loop, fraction);
}

void RotationTween::Show(int loop, float fraction) {
  // Odd loops run backwards. The flip comes before the easing, so the way back retraces the same
  // curve: 0.25 is shown as 0.75.
  if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
  Write(*target, local, path_.At(EaseAt(fraction), loop, loopType == LoopType::Incremental));
}

// Offsets are added to this base each time, not to the current value, so they don't pile up from
// frame to frame.
void OffsetPathTween::Startup() {
  switch (kind) {
    case Kind::Position:
      baseV_ = target->localPosition();
      break;
    case Kind::Scale:
      baseV_ = target->localScale();
      break;
    case Kind::Rotation:
      baseQ_ = target->localRotation();
      break;
  }
}

Vector3 OffsetPathTween::OffsetAt(float fraction) const {
  // Also keeps size() - 2 below from wrapping around.
  if (points.size() < 2) return Vector3(0);
  const float clamped = std::clamp(fraction, 0.0f, 1.0f);
  // With 5 points, fraction 0.6 gives 2.4: point 2 plus 0.4 of the way to point 3.
  const float segment = clamped * static_cast<float>(points.size() - 1);
  // At fraction 1 this stays on the last segment with u = 1, so points[i + 1] exists.
  const size_t i = std::min(static_cast<size_t>(segment), points.size() - 2);
  const float u = segment - static_cast<float>(i);
  return points[i] + (points[i + 1] - points[i]) * u;
}

void OffsetPathTween::Render(double, double to, bool forward, int, bool) {
  int loop;
  float fraction;
  LoopAt(to, forward, loop, fraction);
  OffsetPathTween::Show(loop, fraction);
}

void OffsetPathTween::Show(int loop, float fraction) {
  if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
  const Vector3 offset = OffsetAt(EaseAt(fraction));
  switch (kind) {
    case Kind::Position:
      target->SetLocalPosition(baseV_ + offset);
      break;
    case Kind::Scale:
      target->SetLocalScale(baseV_ + offset);
      break;
    case Kind::Rotation:
      // The offset is read as Euler angles and applied in the base rotation's own axes;
      // normalizing removes rounding error in the product.
      target->SetLocalRotation(glm::normalize(baseQ_ * math::FromEuler(offset)));
      break;
  }
}

}  // namespace engine::tween::detail
