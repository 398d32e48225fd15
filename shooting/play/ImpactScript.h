#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A bullet impact of the sniper prototype: one of its sounds at random when shown, and gone
// after `despawnTimer` seconds so impacts do not pile up.
class ImpactScript : public engine::Component {
 public:
  ImpactScript() = default;
  ImpactScript(const ImpactScript&) = default;
  void OnEnabled() override;

  float despawnTimer = 10;
  std::vector<std::shared_ptr<engine::AudioClip>> impactSounds;
  engine::Ref<engine::AudioSource> audioSource;
};
