/*
 * Checks a name first, then joins it to the data folder and leaves the reading or writing to
 * FileIO. A refused name or a failed write is logged here.
 */
#include "foundation/Archive.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Platform.h"

namespace tarvok {
namespace {

// Before the platform has started, the folder is resolved from default settings, so a path can
// still be formed.
std::filesystem::path Folder() {
  if (engine::Platform::Started()) return engine::Platform::Get().dataFolder();
  return engine::DataFolder::Resolve(engine::PlatformSettings{});
}

bool Accept(std::string_view name) {
  if (Archive::IsAcceptedName(name)) return true;
  engine::Log::Error("Archive: refused the file name \"" + std::string(name) + "\"");
  return false;
}

}  // namespace

bool Archive::IsAcceptedName(std::string_view name) {
  // ".." is refused anywhere in a name, so "a..b" fails even without a separator.
  return engine::FileIO::IsPlainName(name) && name.find("..") == std::string_view::npos;
}

std::optional<std::string> Archive::Read(std::string_view name) {
  if (!Accept(name)) return std::nullopt;
  return engine::FileIO::ReadAll(Folder() / std::string(name));
}

bool Archive::Write(std::string_view name, std::string_view bytes) {
  if (!Accept(name)) return false;
  std::string error;
  if (engine::FileIO::WriteAtomic(Folder() / std::string(name), bytes, &error)) return true;
  engine::Log::Error("Archive: " + error);
  return false;
}

}  // namespace tarvok
