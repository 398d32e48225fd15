/*
 * Hands the backend the listener's pose, the master volume and the paused flag once a frame. The
 * system is a service of the runtime that hooks Run into the frame when made and unhooks it by the
 * same id when destroyed. Listeners add themselves to its list when enabled and leave it when
 * disabled.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSystem::AudioSystem() {
  system_ = Runtime::Get().AddSystem(FramePhase::Render, kOrder, [this] { Run(); });
}

AudioSystem::~AudioSystem() {
  if (Runtime::Exists()) Runtime::Get().RemoveSystem(system_);
}

AudioSystem& AudioSystem::Get() { return Runtime::Get().Service<AudioSystem>(); }

void AudioSystem::Ensure() {
  if (Runtime::Exists()) Get();
}

void AudioSystem::Run() {
  // With no active listener the pose keeps its default values.
  AudioListenerState state;
  if (AudioListener* l = AudioListener::current()) {
    state.position = l->transform().position();
    state.rotation = l->transform().rotation();
  }
  state.masterVolume = Audio::masterVolume();
  state.paused = Audio::paused();
  Audio::backend().EndFrame(state);
}

AudioListener* AudioListener::current() {
  if (!Runtime::Exists()) return nullptr;
  // The list is in order of enabling, so the earliest enabled wins.
  for (AudioListener* l : AudioSystem::Get().listeners)
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void AudioListener::OnEnabled() { AudioSystem::Get().listeners.push_back(this); }
void AudioListener::OnDisabled() { std::erase(AudioSystem::Get().listeners, this); }

}  // namespace engine
