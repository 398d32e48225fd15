/*
 * Compares a typed text with the held value by gathering the differences of all typed characters,
 * with no early exit.
 */
#include "engine/platform/Secret.h"

namespace engine {

bool Secret::Matches(std::string_view typed) const {
  unsigned diff = typed.size() == value_.size() ? 0u : 1u;
  for (size_t i = 0; i < typed.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(typed[i]);
    // The index wraps when typed is longer than value_; the empty check avoids a modulo by zero.
    const unsigned char b = value_.empty() ? 0 : static_cast<unsigned char>(value_[i % value_.size()]);
    diff |= static_cast<unsigned>(a ^ b);
  }
  return diff == 0 && !(value_.empty() && !typed.empty());
}

}  // namespace engine
