#pragma once

#include <filesystem>

#include "engine/platform/PlatformSettings.h"

namespace engine {

// The app's persistent data folder: the dataDir setting (--data-dir) when given, else
// $XDG_DATA_HOME (or ~/.local/share) followed by the app folder.
class DataFolder {
 public:
  static std::filesystem::path Resolve(const PlatformSettings& settings);
};

}  // namespace engine
