/*
 * Plays a state's sound through the audio source on the animator's own entity, and logs an error
 * when there is none.
 */
#include "foundation/PlaySoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"

void PlaySoundScript::OnStateEnter(engine::Animator& animator, const engine::AnimatorState& /*state*/) {
  engine::AudioSource* source = animator.entity().Get<engine::AudioSource>();
  if (!source) {
    engine::Log::Error("PlaySoundScript: no audio source on " + animator.entity().Path());
    return;
  }
  // Replaces whatever clip the source held before.
  source->SetClip(soundClip);
  source->Play();
}
