/*
 * Keeps the process-wide sound settings and the current backend in one shared state, which all the
 * static calls read or change.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/NullAudioBackend.h"

namespace engine {
namespace {

struct State {
  std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
  float masterVolume = 1;
  bool paused = false;
  // Starts at 1, so no early voice shares the 0 that an AudioVoice holds before it gets an id.
  uint64_t nextVoice = 1;
};

// Built on first use, so calls made during static initialization find it ready.
State& S() {
  static State state;
  return state;
}

}  // namespace

AudioBackend& Audio::backend() { return *S().backend; }

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
  // Null selects a fresh silent backend, which keeps the reference from backend() valid to form.
  S().backend = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

float Audio::masterVolume() { return S().masterVolume; }
void Audio::SetMasterVolume(float volume) { S().masterVolume = std::clamp(volume, 0.0f, 1.0f); }
bool Audio::paused() { return S().paused; }
void Audio::SetPaused(bool paused) { S().paused = paused; }
uint64_t Audio::NextVoiceId() { return S().nextVoice++; }

}  // namespace engine
