#pragma once

namespace content {

// Registers everything the game ships besides code: generated sounds, gun assets, the shooting
// templates and every scene. Call once per runtime, before the first scene loads.
void RegisterAll();

}  // namespace content
