#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line.
struct Options {
  bool headless = false;
  bool fast = false;  // step simulated time as fast as the CPU allows
  bool help = false;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::optional<std::string> now;  // ISO 8601 date-time the wall clock starts at
  std::optional<std::string> dataDir;
  std::optional<std::string> settingsFile;
  std::optional<std::string> scriptFile;
  std::optional<std::string> recordFile;  // the window's input written as a script
  std::optional<std::string> scene;       // the scene to start in instead of the game's first
  std::optional<std::string> tour;        // --tour DIR: the shipped tour, its pictures into DIR
  std::vector<std::string> sets;          // --set KEY=VALUE settings overrides, in order
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was read
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
