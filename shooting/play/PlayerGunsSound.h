#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The two sound sources of the player's gun location: the fire clip and the shell that follows it.
class PlayerGunsSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> gunsSound;
  engine::Ref<engine::AudioSource> bulletSound;

  PlayerGunsSound() = default;
  PlayerGunsSound(const PlayerGunsSound&) = default;
};
