/*
 * Collects messages in two process-wide lists: one that Take empties and one that keeps the full
 * record until Clear.
 */
#include "engine/core/UserMessages.h"

namespace engine {
namespace {
struct State {
  std::vector<std::string> pending;
  std::vector<std::string> all;
};
State& Messages() {
  static State state;
  return state;
}
}  // namespace

void UserMessages::Post(const std::string& text) {
  Messages().pending.push_back(text);
  Messages().all.push_back(text);
}

std::vector<std::string> UserMessages::Take() {
  std::vector<std::string> out;
  // Swapping with an empty vector hands over the messages and empties the queue in one step,
  // without copying strings.
  out.swap(Messages().pending);
  return out;
}

const std::vector<std::string>& UserMessages::All() { return Messages().all; }

void UserMessages::Clear() {
  Messages().pending.clear();
  Messages().all.clear();
}

}  // namespace engine
