#pragma once

#include <string>

namespace content {

// Registers every scene of the game; a run starts in FirstSceneName().
void RegisterGameScenes();
std::string FirstSceneName();

}  // namespace content
