/*
 * Prepares and inspects save records for tests by opening a data folder's record in a short-lived
 * world, with helpers that edit the record or count what it holds.
 */
#include "tests/app/SavedData.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiModule.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"

namespace app_test {

void WithSavedData(const std::filesystem::path& dataDir, const std::function<void(SaveDataCom&)>& fn, bool write) {
  std::filesystem::create_directories(dataDir / "ComData");
  // A record left in memory would be handed out again in place of the one in this folder.
  SaveDataCom::DropInstance();
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::PlatformSettings settings;
  settings.http = "scripted";
  settings.dataDir = dataDir.string();
  engine::Platform::Start(rt, settings);
  SaveManagerCom::InstallLoader();
  fn(SaveDataCom::Instance());
  // Saving has to come before Stop, while the platform still points at this data folder.
  if (write) SaveManagerCom::Save();
  engine::Platform::Stop();
  SaveDataCom::DropInstance();
}

void PastTheGuide(SaveDataCom& s, bool justBack) {
  // Replaces the whole record, so a caller's own values must be set after this call.
  s = SaveDataCom::GetDefaultSaveData();
  SkipTheGuide(s, justBack);
}

void SkipTheGuide(SaveDataCom& s, bool justBack) {
  s.HaveComputeEnterGame = true;
  s.HaveFirstFireInSelectPanel = true;
  s.HaveFirstOpenRotatePanel = true;
  if (justBack) {
    s.LastOpenGameTime = engine::DateTime::Now();
    s.LastSignInDay = engine::DateTime::Now();
  }
}

void PlantOneGunSave(const std::filesystem::path& dataDir) {
  WithSavedData(
      dataDir,
      [](SaveDataCom& s) {
        s = SaveDataCom::GetDefaultSaveData();
        s.HaveComputeEnterGame = true;
        s.CoinsNum = 12345;
        s.SpaceUseList = std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
      },
      true);
}

// Id 0 is a gun and -1 an empty space, so {0, -1, -1} counts 1; a record without a list counts 0.
int GunsPlaced(const SaveDataCom& s) {
  int guns = 0;
  if (s.SpaceUseList)
    for (int id : *s.SpaceUseList) guns += id >= 0 ? 1 : 0;
  return guns;
}

}  // namespace app_test
