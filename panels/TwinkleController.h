#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// Blinks the image on its own object: white, its alpha stepping down by 0.1 from 1 to 0 and up
// again from 0, one step every 0.1 / twinkleSpeed seconds of game time while it is enabled.
class TwinkleController : public engine::Component {
 public:
  static constexpr float kStep = 0.1f;
  static constexpr float kStepSeconds = 0.1f;

  float twinkleSpeed = 1;
  // Taken from its own object when it is created.
  engine::Ref<engine::ui::Image> twinkleImage;

  TwinkleController() = default;
  // A copy holds the speed and the image, none of the original's blinking.
  TwinkleController(const TwinkleController& other);

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The alphas of one fall and rise, in single precision as the steps add up: 1 down to the last
  // value still at least 0 (about 0.1), then 0 up to the last still at most 1 (about 0.9).
  static std::vector<float> Cycle();
  bool Blinking() const { return blink_.running(); }

 private:
  engine::Routine Twinkle();
  engine::RoutineHandle blink_;
};
