#pragma once

class LoadWave;

namespace content {

inline constexpr const char* kArenaTargetTemplate = "LevelPrefeb/ArenaTarget/ArenaTarget";

// The arena's pieces: the ring target that pops up and slides, the bomb (at the path the arena
// loader loads it from) and the wave object that hangs on a lane point.
void RegisterArenaTemplates();

// An arena scene's wave builder gets its three lanes (two points each, nearest lane first), the
// arena target and the arena wave object, and the scene its gliding barrier. Call before the
// builder is created.
void PlaceArenaLanes(LoadWave& loader);
// A steel slab gliding across the range in front of the lanes, on a pausable tween holder.
void PlaceArenaBarrier();

}  // namespace content
