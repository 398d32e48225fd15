#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

// One sound being played: a source's clip, or a one-shot on it.
struct AudioVoice {
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // the source's volume (times the one-shot's scale); master volume apart
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool oneShot = false;
  float startTime = 0;  // seconds into the clip
  std::string source;   // the source entity's path, for logs and tests
  Vector3 position{0};
};

struct AudioListenerState {
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  float masterVolume = 1;
  bool paused = false;
};

// Where sound goes. Sources tell it when voices start, change, pause and stop; once a frame it
// hears the listener (the hook a mixer uses to apply position and master volume).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const AudioVoice& voice) = 0;
  // Volume, pitch, loop or mute changed.
  virtual void Change(const AudioVoice& voice) = 0;
  virtual void Pause(uint64_t voiceId) = 0;
  virtual void Resume(uint64_t voiceId) = 0;
  // Stopped by the game.
  virtual void Stop(uint64_t voiceId) = 0;
  // Reached its end (not looping); the mixer may already have let it go.
  virtual void End(uint64_t voiceId) = 0;
  virtual void EndFrame(const AudioListenerState& /*listener*/) {}
  // A clip that may play soon: a mixer makes it ready away from the frames, so its first play
  // costs no conversion.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
};

}  // namespace engine
