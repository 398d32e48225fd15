/*
 * Builds the save folder and save file paths anew on each call, from the running platform's data
 * folder or, before one has started, from default settings.
 */
#include "foundation/GetConst.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"

namespace {

std::string DataFolder() {
  if (engine::Platform::Started()) return engine::Platform::Get().dataFolder().string();
  return engine::DataFolder::Resolve(engine::PlatformSettings{}).string();
}

}  // namespace

std::string GetConst::SAVEDATA_DIRECTORY() { return DataFolder() + "/ComData"; }

std::string GetConst::SAVEDATA_FILENAME() { return SAVEDATA_DIRECTORY() + "/ComSave"; }
