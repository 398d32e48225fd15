#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The runner's `dump`: loaded scenes and the active one, the time scale, the frame and clock
// readings, and every active
// entity (path, scene, tag, effective scale, plus what modules add through DumpFields).
class Dump {
 public:
  static nlohmann::json Build();
  // Writes Build() to `file`; false (and an error line) when it cannot be written.
  static bool Write(const std::string& file);
};

}  // namespace engine
