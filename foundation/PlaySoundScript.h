#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/render/AnimatorController.h"

// An animator state hook: entering its state plays `soundClip` on the animator object's audio
// source. The sound switch is not consulted.
class PlaySoundScript : public engine::StateBehaviour {
 public:
  PlaySoundScript() = default;
  explicit PlaySoundScript(std::shared_ptr<engine::AudioClip> clip) : soundClip(std::move(clip)) {}

  std::shared_ptr<engine::AudioClip> soundClip;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorState& state) override;
};
