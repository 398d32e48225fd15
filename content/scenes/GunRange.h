#pragma once

// The gun range: the first shooting scene with a course laid by keys, for trying the guns through
// the runner. Keys: "1".."4" pistol, shotgun, sniper, submachine gun; "n", "r", "a" normal, rally,
// arena; "t" a target in the centre, "b" a barrier in front of it, "d" a double zone in front of
// it, "e" a first wave without a target; "s" the first super gun. A board at the bottom of the
// screen shows the running results, hit points, shots, field of view, wave speed and the gate.
namespace content::gun_range {

inline constexpr const char* kScene = "GunRange";

// Adds the course and its keys to a shooting scene being built.
void Lay();

}  // namespace content::gun_range
