#pragma once

namespace soak {

// What a player sees through the aim before tapping: true when the first thing the shot's ray
// would meet is a target (or a boss, or a pick-up), not a barrier, so the tap scores instead
// of costing a hit point.
bool ClearShot();

}  // namespace soak
