#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

// A caption whose words depend on the kind of level being played: one shooting screen serves
// normal, rally and arena levels, and one figure counts a different thing in each. Each time it
// shows, the Text of its own entity reads the localisation table's text for the level's key.
class ModeCaption : public engine::Component {
 public:
  // Keys for a normal, a rally and an arena level (an empty key: no caption).
  std::array<std::string, 3> keys;

  void OnEnabled() override;
};
