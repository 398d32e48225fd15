#pragma once

namespace content {

// A small scene that exercises the engine until the game's own scenes exist: a spinning
// cube entity, a counter that logs once a second.
void RegisterEngineDemoScene();

}  // namespace content
