/*
 * Writes a prepared save, then runs the game's opening scenes on it and counts the frames. The
 * record lives in a process-wide instance, which is dropped at the start, after saving and at the
 * end, so no phase inherits the one before.
 */
#include "bench/SavedBoard.h"

#include <filesystem>
#include <vector>

#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiModule.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"

namespace bench {

int PrepareFullBoard(const std::string& data, const std::function<void(SaveDataCom&)>& adjust) {
  SaveDataCom::DropInstance();
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::PlatformSettings settings;
  settings.http = "scripted";
  settings.dataDir = data;
  engine::Platform::Start(rt, settings);
  std::filesystem::create_directories(std::filesystem::path(data) / "ComData");
  SaveManagerCom::InstallLoader();
  SaveDataCom& save = SaveDataCom::Instance();
  save = SaveDataCom::GetDefaultSaveData();
  save.HaveComputeEnterGame = true;
  save.PlayerLevel = 12;
  save.MaxGunLevel = 12;
  save.SpaceUseList = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Runs last, so the caller's changes win over the values set above.
  if (adjust) adjust(save);
  SaveManagerCom::Save();
  SaveDataCom::DropInstance();
  content::RegisterGameScenes();
  engine::Scenes::Load(content::FirstSceneName());
  int frames = 0;
  // The cap ends the loop if "demo" never becomes active, so a result of 2000 can mean it was not
  // reached.
  while (engine::Scenes::ActiveName() != "demo" && frames < 2000) {
    rt.Step(1 / 60.0f);
    ++frames;
  }
  engine::Platform::Stop();
  SaveDataCom::DropInstance();
  return frames;
}

}  // namespace bench
