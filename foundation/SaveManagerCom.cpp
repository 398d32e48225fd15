#include "foundation/SaveManagerCom.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Platform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/GetConst.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"

namespace {

// What this run knows of its save file; each runtime (each run) starts afresh.
struct SaveRunState {
  bool readOnly = false;  // the file could not be read: it is left as it is
  bool failing = false;   // the last write failed and the player was told
};

SaveRunState& RunState() {
  static SaveRunState withoutRuntime;
  return engine::Runtime::Exists() ? engine::Runtime::Get().Service<SaveRunState>() : withoutRuntime;
}

}  // namespace

bool SaveManagerCom::Saving() { return !RunState().readOnly; }

bool SaveManagerCom::Write(const SaveDataCom& record) {
  SaveRunState& state = RunState();
  if (state.readOnly) {
    engine::Log::Error("SaveManagerCom: not saved: the save file could not be read at start and is left as it is");
    return false;
  }
  std::string error;
  // The folder may have gone since the start; a save makes it again rather than lose the game.
  IOHelper::CreateDirectory(GetConst::SAVEDATA_DIRECTORY(), nullptr);
  if (IOHelper::SetDataLater(GetConst::SAVEDATA_FILENAME(), record, &SaveManagerCom::Written, &error)) return true;
  Written(false, error);
  return false;
}

void SaveManagerCom::Written(bool ok, const std::string& error) {
  SaveRunState& state = RunState();
  if (ok) {
    if (state.failing) engine::Log::User(engine::LogLevel::Info, "Progress is being saved again.");
    state.failing = false;
    return;
  }
  engine::Log::Error("SaveManagerCom: the record was not saved: " + error);
  if (!state.failing)
    engine::Log::User(engine::LogLevel::Error,
                      "Progress is not being saved (" + error +
                          "). The last saved game is kept; the game tries again at every save.");
  state.failing = true;
}

bool SaveManagerCom::Save() { return Write(Settled()); }

SaveDataCom SaveManagerCom::Settled() {
  SaveDataCom record = SaveDataCom::Instance();
  GameManager::AddUnpaid(record);
  return record;
}

std::optional<std::string> SaveManagerCom::ReadSaveFile() {
  const std::string path = GetConst::SAVEDATA_FILENAME();
  SaveFileRead read = IOHelper::GetData(path);
  if (read.record) return std::move(read.json);
  if (!read.exists) {
    engine::Log::Info("SaveManagerCom: no save file at " + path + "; starting from the first-run record");
    return std::nullopt;
  }
  if (read.cannotRead) {
    RunState().readOnly = true;
    engine::Log::Error("SaveManagerCom: the save file cannot be read (" + read.error + "); it is left as it is");
    engine::Log::User(engine::LogLevel::Error,
                      "The saved game " + path + " cannot be read: " + read.error +
                          ". This run starts a new game and will not save it, so the file is left as it is.");
    return std::nullopt;
  }
  std::string error;
  const std::optional<std::string> aside = IOHelper::MoveAside(path, &error);
  engine::Log::Error("SaveManagerCom: the save file is unreadable (" + read.error + "); " +
                     (aside ? "kept as " + *aside : "it could not be moved aside: " + error) +
                     "; starting from the first-run record");
  engine::Log::User(engine::LogLevel::Error,
                    "The saved game is damaged (" + read.error + ") and a new game starts; " +
                        (aside ? "the damaged file is kept as " + *aside + "." : "it could not be moved aside."));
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
  // Only a path where nothing is gets the first-run record; one that cannot be looked at is left.
  if (!IOHelper::Missing(GetConst::SAVEDATA_FILENAME())) return;
  Write(SaveDataCom::GetDefaultSaveData());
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
  // The process may be stopped or killed while away: everything queued reaches the disk now.
  engine::Platform::FlushWrites();
}
