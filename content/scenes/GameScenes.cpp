#include "content/scenes/GameScenes.h"

#include "content/scenes/BootScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/LoadingScene.h"

namespace content {

void RegisterGameScenes() {
  RegisterBootScene();
  RegisterLoadingScene();
  RegisterDemoScene();
}

std::string FirstSceneName() { return kBootSceneName; }

}  // namespace content
