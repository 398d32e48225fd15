#pragma once

namespace content {

// What a run has exactly once, kept across scenes: the ad wrapper with the analytics start-up,
// the notice banner and the event server's client. Each is placed only while none exists, so
// the first scene places them and a run started in a later scene (a developer's --scene) still
// gets them.
void PlaceRunServices();

}  // namespace content
