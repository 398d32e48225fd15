#pragma once

// The free-move developer scene: a shooting scene without a track where the tester walks (W A S
// D, 10 units a key), turns (Q E, a quarter turn), changes guns (R F) and shoots by touch or by
// the space key, among three targets with double zones: one straight ahead, one to the right of
// the first step, one behind a barrier to its left. A board at the bottom shows the rig's place,
// heading, gun, gate, double-zone hits and broken targets; a field over it takes a gun index, and
// G shows the next model on the gun rack beside the start.
namespace content::free_move {

// The configuration's `AdSceneName`.
inline constexpr const char* kScene = "SimpleMain32";
// The key bound to the rig's own shot.
inline constexpr const char* kShootKey = "space";
// The key that shows the next model on the gun rack.
inline constexpr const char* kRackKey = "g";

// Adds the rig and the course to a shooting scene being built without waves.
void Lay();

}  // namespace content::free_move
