#include "engine/platform/DataFolder.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#ifdef __APPLE__
#include <TargetConditionals.h>
#endif

#include <cstdlib>
#include <system_error>


namespace engine {
namespace fs = std::filesystem;

fs::path DataFolder::Earlier(const std::string& appFolder) {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    base = fs::temp_directory_path();
  }
  return base / appFolder;
}

fs::path DataFolder::Preferred(const std::string& appFolder) {
  // No organisation: on Linux the folder is then the one earlier builds used.
  char* path = SDL_GetPrefPath("", appFolder.c_str());
  if (!path) return {};
  fs::path folder(path);
  SDL_free(path);
  // SDL ends it with a separator; the folder is named without one.
  return folder.has_filename() ? folder : folder.parent_path();
}

fs::path DataFolder::Choose(const fs::path& earlier, const std::function<fs::path()>& preferred) {
  std::error_code ec;
  if (fs::is_directory(earlier, ec) && !fs::is_empty(earlier, ec)) return earlier;
  const fs::path p = preferred ? preferred() : fs::path();
  return p.empty() ? earlier : p;
}

// appFolder is a plain name: the settings refuse any other (PlatformSettings::Validate).
fs::path DataFolder::Resolve(const PlatformSettings& settings) {
  if (!settings.dataDir.empty()) return fs::path(settings.dataDir);
  const std::string& name = settings.appFolder;
  auto preferred = [&name] { return Preferred(name); };
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
  // No build before this one ran here.
  return Choose(fs::temp_directory_path() / name, preferred);
#else
  const fs::path earlier = Earlier(name);
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && *xdg != '/') return earlier;
  return Choose(earlier, preferred);
#endif
}

}  // namespace engine
