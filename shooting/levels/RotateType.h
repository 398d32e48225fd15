#pragma once

namespace GamEnum {

// The axes a level-object motion turns: its one angle goes on every axis named, 0 on the others.
enum class RotateType : int { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, XYZ = 6 };

}  // namespace GamEnum
