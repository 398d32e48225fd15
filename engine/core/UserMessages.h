#pragma once

#include <string>
#include <vector>

namespace engine {

// What the player must be told whatever the log switch says (the save cannot be read or
// written, a crash report was left): the front end prints each message and a window also shows
// it on the screen for a while.
class UserMessages {
 public:
  // Posts a message (the caller logs its own technical line).
  static void Post(const std::string& text);
  // The messages posted since the last call, oldest first (the front end's side).
  static std::vector<std::string> Take();
  // Every message posted in this process, oldest first (for tests).
  static const std::vector<std::string>& All();
  static void Clear();
};

}  // namespace engine
