#pragma once

namespace content {

// A small scene that exercises the engine until the game's own scenes exist: a spinning
// cube entity that breathes (a routine), a counter that logs once a second (a routine) and the
// wall clock every five seconds (a timer). Drawn in the window: a camera and a light on the gold
// cube, sparks, and a canvas with a title, a Chinese line, a bar and a button counting its taps.
void RegisterEngineDemoScene();

}  // namespace content
