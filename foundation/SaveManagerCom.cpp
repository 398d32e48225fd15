#include "foundation/SaveManagerCom.h"

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileIO.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/GetConst.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"

bool SaveManagerCom::Save() {
  std::string error;
  if (IOHelper::SetData(GetConst::SAVEDATA_FILENAME(), SaveDataCom::Instance(), &error)) return true;
  engine::Log::User(engine::LogLevel::Error, "SaveManagerCom: the record was not saved: " + error);
  return false;
}

std::optional<std::string> SaveManagerCom::ReadSaveFile() {
  const std::string path = GetConst::SAVEDATA_FILENAME();
  SaveFileRead read = IOHelper::GetData(path);
  if (read.record) return std::move(read.json);
  if (!read.exists) {
    engine::Log::Error("SaveManagerCom: no save file at " + path + "; starting from the first-run record");
    return std::nullopt;
  }
  std::string error;
  const std::optional<std::string> aside = IOHelper::MoveAside(path, &error);
  engine::Log::User(engine::LogLevel::Error,
                    "SaveManagerCom: the save file is unreadable (" + read.error + "); " +
                        (aside ? "kept as " + *aside : "it could not be moved aside: " + error) +
                        "; starting from the first-run record");
  return std::nullopt;
}

void SaveManagerCom::InstallLoader() { SaveDataCom::SetLoader(&SaveManagerCom::ReadSaveFile); }

void SaveManagerCom::OnCreate() {
  InstallLoader();
  std::string error;
  if (!IOHelper::CreateDirectory(GetConst::SAVEDATA_DIRECTORY(), &error)) {
    engine::Log::User(engine::LogLevel::Error, "SaveManagerCom: cannot create the save folder: " + error);
    return;
  }
  const std::string path = GetConst::SAVEDATA_FILENAME();
  if (engine::FileIO::Exists(path)) return;
  if (!IOHelper::SetData(path, SaveDataCom::GetDefaultSaveData(), &error))
    engine::Log::User(engine::LogLevel::Error, "SaveManagerCom: cannot write the first-run record: " + error);
}

void SaveManagerCom::OnFocus(bool focused) {
  if (focused) {
    ComEventCenter::Broadcast(ComEventTypeEnum::FreshMainUI);
    return;
  }
  SaveOnLeave();
}

void SaveManagerCom::OnQuit() { SaveOnLeave(); }

void SaveManagerCom::SaveOnLeave() {
  if (GameManager* manager = GameManager::Instance()) manager->ResetInNewDay();
  SaveDataCom& save = SaveDataCom::Instance();
  const engine::DateTime now = engine::DateTime::Now();
  if (now > save.LastQuitGameTime) save.LastQuitGameTime = now;
  Save();
}
