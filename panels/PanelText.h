#pragma once

#include <string>

// Texts the sign-in and VIP panels set as they run.
class PanelText {
 public:
  // The key's text in the player's language (the key itself without a panel manager).
  static std::string Of(const std::string& key);
};
