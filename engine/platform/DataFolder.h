#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/PlatformSettings.h"

namespace engine {

// The app's persistent data folder: the dataDir setting (--data-dir) as given, else the
// platform's folder for the app named appFolder, from SDL (SDL_GetPrefPath: on Linux
// $XDG_DATA_HOME or ~/.local/share followed by the name, the folder earlier builds used; on
// macOS Application Support, on Windows %APPDATA%, on a phone the app's own storage). On a
// desktop the folder earlier builds chose stays wherever it holds files (a player's save), and a
// relative XDG_DATA_HOME is ignored (the XDG rule; SDL would take it as given).
class DataFolder {
 public:
  static std::filesystem::path Resolve(const PlatformSettings& settings);
  // Where earlier builds kept the folder on Linux: $XDG_DATA_HOME (when absolute) or
  // ~/.local/share (else the temporary folder), followed by the name.
  static std::filesystem::path Earlier(const std::string& appFolder);
  // SDL's folder for the app (SDL makes it); empty when SDL has none.
  static std::filesystem::path Preferred(const std::string& appFolder);
  // `earlier` when it holds anything (a player's save), else what `preferred` gives (asked only
  // then: SDL makes the folder it names), else `earlier`.
  static std::filesystem::path Choose(const std::filesystem::path& earlier,
                                      const std::function<std::filesystem::path()>& preferred);
};

}  // namespace engine
