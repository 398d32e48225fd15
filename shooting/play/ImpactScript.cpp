/*
 * Each time the impact is enabled, starts its countdown to destruction and, unless effects are
 * muted or no sounds are set, plays a random one of its clips.
 */
#include "shooting/play/ImpactScript.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "foundation/SaveDataCom.h"

void ImpactScript::OnEnabled() {
  // An earlier countdown would otherwise destroy a re-enabled impact too soon.
  CancelTimers();
  After(despawnTimer, [this] { engine::Destroy(&entity()); });
  if (impactSounds.empty() || SaveDataCom::Instance().MuteEffect) return;
  if (!audioSource) audioSource = entity().Get<engine::AudioSource>();
  const int pick = engine::Random::Range(0, static_cast<int>(impactSounds.size()));
  if (engine::AudioSource* source = audioSource.Get()) {
    source->SetClip(impactSounds[static_cast<size_t>(pick)]);
    source->Play();
  }
}
