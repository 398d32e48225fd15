#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/backends/Picture.h"

namespace backends_test {

// One run of the game binary as a child process in a window under the offscreen video driver
// (EGL, no X server) with silent sound, playing a script; its files land in its own folder.
struct WindowRun {
  struct Settings {
    std::vector<std::string> environment;  // extra or overriding NAME=VALUE pairs
    std::vector<std::string> arguments;    // extra command-line arguments
    std::string scene = "EngineDemo";      // --scene (empty: the game's first scene)
    int timeoutSeconds = 90;               // the child is killed after this
    // Fills the run's data folder (a saved game, say) before the game starts.
    std::function<void(const std::filesystem::path& dataDir)> prepare;
  };

  // `script` may name files as {dir}/NAME; {dir} becomes the run's folder.
  static WindowRun Start(const std::string& name, const std::string& script, const Settings& settings);
  static WindowRun Start(const std::string& name, const std::string& script) { return Start(name, script, {}); }

  int exitCode = -1;
  std::string log;
  std::filesystem::path dir;

  nlohmann::json Dump(const std::string& file) const;
  Picture Shot(const std::string& file) const;
  bool Has(const std::string& file) const { return std::filesystem::exists(dir / file); }
};

// The dumped entity at a path (null json when absent).
nlohmann::json FindEntity(const nlohmann::json& dump, const std::string& path);
// The centre of a dumped rectangle, as "X Y" for a script line.
std::string Centre(const nlohmann::json& rect);

}  // namespace backends_test
