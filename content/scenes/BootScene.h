#pragma once

namespace content {

// The first scene of a run: the save manager first (it makes sure the save file exists before
// anything reads the record), the game manager, the ad wrapper and the notice banner (all three
// kept across scenes), then the switch that adds the loading scene.
inline constexpr const char* kBootSceneName = "Boot";
void RegisterBootScene();

}  // namespace content
