#include "app/Content.h"

#include "content/scenes/EngineDemoScene.h"
#include "content/scenes/GameScenes.h"
#include "foundation/SaveDataCom.h"

namespace app {

void RegisterContent() {
  // A run reads the save record afresh, from its own data folder.
  SaveDataCom::DropInstance();
  content::RegisterGameScenes();
  content::RegisterEngineDemoScene();
}

std::string FirstScene() { return content::FirstSceneName(); }

}  // namespace app
