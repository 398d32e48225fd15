// The data folder comes from SDL (SDL_GetPrefPath), and stays where earlier builds kept it.
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/ScopedEnvironment.h"
#include "tests/engine/platform/TestFiles.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using platform_test::TempFolder;

std::string SdlPrefPath(const char* app) {
  char* p = SDL_GetPrefPath("", app);
  std::string s = p ? p : "";
  SDL_free(p);
  return s;
}

// On Debian SDL puts the folder where earlier builds did, for either way of naming the data
// home, so an existing player's save is found.
TEST(DataFolder, SdlPutsItWhereEarlierBuildsDid) {
  TempFolder home;
  test_support::ScopedEnvironment env;
  env.Set("HOME", home.path().string());
  const struct {
    const char* name;
    std::optional<std::string> xdg;
    fs::path want;
  } cases[] = {
      {"the home's share folder", std::nullopt, home.path() / ".local/share/Zarnok"},
      {"an absolute data home", (home.path() / "xdg").string(), home.path() / "xdg/Zarnok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    env.Set("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::Earlier("Zarnok"), c.want);
    EXPECT_EQ(DataFolder::Resolve(PlatformSettings{}), c.want);
    EXPECT_EQ(SdlPrefPath("Zarnok"), c.want.string() + "/");
    EXPECT_TRUE(fs::is_directory(c.want)) << "SDL makes it";
  }
}

// SDL would take a relative data home as given (a folder under wherever the game was started);
// the XDG rule, and earlier builds, ignore it.
TEST(DataFolder, ARelativeDataHomeIsIgnored) {
  TempFolder home, work;
  test_support::ScopedEnvironment env;
  env.Set("HOME", home.path().string());
  env.Set("XDG_DATA_HOME", "relative/share");
  const fs::path before = fs::current_path();
  fs::current_path(work.path());
  const fs::path folder = DataFolder::Resolve(PlatformSettings{});
  fs::current_path(before);
  EXPECT_EQ(folder, home.path() / ".local/share/Zarnok");
  EXPECT_FALSE(fs::exists(work.path() / "relative")) << "nothing is made under the working folder";
}

// Where the earlier folder holds a save it stays the folder, whatever SDL would name (on macOS
// earlier builds used ~/.local/share too), and SDL is not asked, so it makes no empty folder.
TEST(DataFolder, TheEarlierFolderStaysWhereItHoldsASave) {
  TempFolder t;
  const fs::path saved = t.path() / "saved", empty = t.path() / "empty", missing = t.path() / "missing";
  fs::create_directories(saved / "ComData");
  std::ofstream(saved / "ComData" / "ComSave") << "record";
  fs::create_directories(empty);
  const fs::path sdl = t.path() / "Application Support" / "Zarnok";
  const struct {
    const char* name;
    fs::path earlier, sdlGives, want;
    bool asked;
  } cases[] = {
      {"a save there", saved, sdl, saved, false},
      {"an empty folder", empty, sdl, sdl, true},
      {"no folder", missing, sdl, sdl, true},
      {"SDL has none", missing, fs::path(), missing, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool asked = false;
    const fs::path got = DataFolder::Choose(c.earlier, [&] {
      asked = true;
      return c.sdlGives;
    });
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(asked, c.asked);
  }
}

}  // namespace
}  // namespace engine
