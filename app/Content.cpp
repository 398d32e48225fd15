#include "app/Content.h"

#include "content/scenes/EngineDemoScene.h"

namespace app {

void RegisterContent() { content::RegisterEngineDemoScene(); }

// Until the game's own scenes exist, runs show the engine demo.
std::string FirstScene() { return "EngineDemo"; }

}  // namespace app
