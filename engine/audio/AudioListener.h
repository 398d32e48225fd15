#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the world is heard from (usually on the main camera). The frame's listener is the
// first enabled one; without one the world's origin.
class AudioListener : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener&) = default;
  static AudioListener* current();
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
