#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// On a canvas: fits the canvas scaler to the screen's shape when created, and on its first frame
// gives every text below it the game's font and plain or bold style, then fills the listed
// texts with their localised strings.
class SetTextValue : public engine::Component {
 public:
  struct Key_Text {
    std::string key;
    engine::Ref<engine::ui::Text> text;
  };

  std::vector<Key_Text> TextK_V;

  SetTextValue() = default;
  SetTextValue(const SetTextValue&) = default;

  void OnCreate() override;
  void OnFirstFrame() override;

  // Width (0) for screens narrower than 0.6 of their height, else height (1).
  static float MatchFor(float screenWidth, float screenHeight);
};
