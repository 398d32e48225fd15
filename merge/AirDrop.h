#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiTransform.h"

// The parachute drop's picture: a parachute and a box, hidden and centred until an animation
// shows them.
class AirDrop : public engine::Component {
 public:
  AirDrop() = default;
  AirDrop(const AirDrop&) = default;

  engine::Ref<engine::ui::UiTransform> parachute;
  engine::Ref<engine::ui::UiTransform> box;

  void OnFirstFrame() override { Reset(); }

  void Reset();
  void TrunOnParachute();
  // Kept for the animation that may call it; the parachute goes with the whole picture.
  void TurnOffParachute() {}
};
