#pragma once

#include "engine/core/Math.h"

namespace GamEnum {

// The axes a level-object motion turns: its one angle goes on every axis named, 0 on the others.
enum class RotateType : int { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, XYZ = 6 };

// The axis mask of an angle: false (and `out` untouched) for a value outside the enum.
inline bool AxisMask(RotateType type, float angle, engine::Vector3& out) {
  switch (type) {
    case RotateType::X:
      out = {angle, 0, 0};
      return true;
    case RotateType::Y:
      out = {0, angle, 0};
      return true;
    case RotateType::Z:
      out = {0, 0, angle};
      return true;
    case RotateType::XY:
      out = {angle, angle, 0};
      return true;
    case RotateType::XZ:
      out = {angle, 0, angle};
      return true;
    case RotateType::YZ:
      out = {0, angle, angle};
      return true;
    case RotateType::XYZ:
      out = {angle, angle, angle};
      return true;
  }
  return false;
}

// The angle on the one axis of X, Y or Z, 0 elsewhere; a combined mask gives zero.
inline engine::Vector3 SingleAxis(RotateType type, float angle) {
  switch (type) {
    case RotateType::X:
      return {angle, 0, 0};
    case RotateType::Y:
      return {0, angle, 0};
    case RotateType::Z:
      return {0, 0, angle};
    default:
      return {0, 0, 0};
  }
}

// The quaternion's part on the one axis of X, Y or Z; `otherwise` for a combined mask.
inline float QuaternionPart(RotateType type, const engine::Quaternion& q, float otherwise) {
  switch (type) {
    case RotateType::X:
      return q.x;
    case RotateType::Y:
      return q.y;
    case RotateType::Z:
      return q.z;
    default:
      return otherwise;
  }
}

}  // namespace GamEnum
