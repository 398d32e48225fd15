#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts the menu panels set as they run, and the numbers they read from typed texts and object
// names.
class PanelText {
 public:
  // The key's text in the player's language (the key itself without a panel manager).
  static std::string Of(const std::string& key);
  // The whole text read as a decimal integer: an optional sign, digits, spaces around them
  // allowed; none for anything else (also for a number past 64 bits).
  static std::optional<long long> Integer(std::string_view text);
  // The same for a 32-bit integer (an object's name read as a number, a typed hit-point count).
  static std::optional<int> Int(std::string_view text);
};
