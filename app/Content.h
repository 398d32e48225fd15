#pragma once

#include <string>

namespace app {

// Registers the game's scenes and templates and names the scene a run starts in.
void RegisterContent();
std::string FirstScene();

}  // namespace app
