#include "engine/platform/DataFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DataFolder::Resolve(const PlatformSettings& settings) {
  if (!settings.dataDir.empty()) return std::filesystem::path(settings.dataDir);
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / settings.appFolder;
}

}  // namespace engine
