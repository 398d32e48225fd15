#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The process's sound output. A null backend until the front end sets another; tests set their
// own NullAudioBackend to read what played.
class Audio {
 public:
  static AudioBackend& backend();
  static void SetBackend(std::shared_ptr<AudioBackend> backend);
  // Multiplies every voice (the mixer applies it; sources report their own volume).
  static float masterVolume();
  static void SetMasterVolume(float volume);
  // Pauses all sound (the application losing focus).
  static bool paused();
  static void SetPaused(bool paused);
  static uint64_t NextVoiceId();
};

}  // namespace engine
