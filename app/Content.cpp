#include "app/Content.h"

#include "content/ContentRegistry.h"
#include "content/scenes/GameScenes.h"
#include "foundation/SaveDataCom.h"

namespace app {

void RegisterContent() {
  // A run reads the save record afresh, from its own data folder.
  SaveDataCom::DropInstance();
  content::RegisterAll();
}

std::string FirstScene() { return content::FirstSceneName(); }

}  // namespace app
