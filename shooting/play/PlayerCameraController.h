#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"

namespace PlayerSpace {

// Shakes the camera rig through its animator: the whole "IntactShake" for a big moment, or a
// tenth of the shake, from a random point of its first 30 percent, driven by the float
// "NormalizedTime" over a given time (0 is the rest pose).
class PlayerCameraController : public engine::Component {
 public:
  static constexpr std::string_view kIntactShake = "IntactShake";
  static constexpr std::string_view kNormalizedTime = "NormalizedTime";

  engine::Ref<engine::Animator> animator;
  // Advance of "NormalizedTime" per second during a partial shake.
  float playSpeed = 0;
  // Where the partial shake starts.
  float startAnimationFrame = 0;

  PlayerCameraController() = default;
  PlayerCameraController(const PlayerCameraController&) = default;

  void OnFirstFrame() override;

  // The full shake, from its start.
  void AffectedBySkill();
  // A partial shake over `duration` seconds of game time; 0 or less rests at once.
  void AffectedByFire(float duration);

 private:
  engine::Routine CameraShake(float duration);
  void SetNormalizedTime(float value);
};

}  // namespace PlayerSpace
