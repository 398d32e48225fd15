#pragma once

namespace content {

inline constexpr const char* kBreakShowcaseScene = "BreakShowcase";

// A developer scene: one target of the game's templates on a hand-placed wave in front of the
// camera. Each tap shoots a ray through the tapped point and takes a third of the hit points of
// the target it hits, so the third tap breaks it.
void RegisterBreakShowcaseScene();

}  // namespace content
