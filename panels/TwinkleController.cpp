/*
 * Blinks an image through a routine that lives from enabling to disabling and steps through the
 * alphas of Cycle without end.
 */
#include "panels/TwinkleController.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

TwinkleController::TwinkleController(const TwinkleController& other)
    : engine::Component(other), twinkleSpeed(other.twinkleSpeed), twinkleImage(other.twinkleImage) {}

void TwinkleController::OnCreate() { twinkleImage = entity().Get<engine::ui::Image>(); }

void TwinkleController::OnEnabled() {
  // Stops a blink still running, so two routines never write the alpha in turn.
  StopRoutine(blink_);
  // A speed of 0 or less would wait for ever or not at all between steps: the image keeps its look.
  if (!(twinkleSpeed > 0)) {
    engine::Log::Error("TwinkleController: twinkleSpeed must be above 0 on " + entity().name());
    return;
  }
  blink_ = StartRoutine([this] { return Twinkle(); });
}

// The image keeps the alpha it had when the blink stopped.
void TwinkleController::OnDisabled() {
  StopRoutine(blink_);
  blink_ = {};
}

std::vector<float> TwinkleController::Cycle() {
  std::vector<float> out;
  for (float a = 1; a >= 0; a -= kStep) out.push_back(a);
  for (float a = 0; a <= 1; a += kStep) out.push_back(a);
  return out;
}

engine::Routine TwinkleController::Twinkle() {
  // Read once per routine, so a new speed counts from the next enabling; a speed of 2 waits 0.05
  // seconds.
  const float wait = kStepSeconds / twinkleSpeed;
  while (true) {
    for (float a : Cycle()) {
      if (engine::ui::Image* image = twinkleImage.Get()) image->SetColor(engine::Color(1, 1, 1, a));
      co_await engine::Wait::Seconds(wait);
    }
  }
}
