#pragma once

namespace GamEnum {

// What follows one pass of a motion: Clockwise starts again from the start, ClockwiseOrAnticlockwise
// goes back.
enum class LoopMode : int { Clockwise = 0, ClockwiseOrAnticlockwise = 1 };

}  // namespace GamEnum
