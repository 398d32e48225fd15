#pragma once

namespace GamEnum {

// The kind of a waypoint motion. The templates carry it and no motion reads it: every mover
// follows its waypoints in order.
enum class MoveType : int { Waypoints = 0 };

}  // namespace GamEnum
