#pragma once

#include <string>

namespace content {

// Registers every scene of the game (a shooting scene needs the shooting templates registered by
// the time it loads); a run starts in FirstSceneName().
void RegisterGameScenes();
std::string FirstSceneName();

}  // namespace content
