#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "shooting/play/GunsCollection.h"

class GunBehaviour;

// The sniper prototype's guns: the models under the gun root, one shown, and their data.
class GunsManager : public engine::Component {
 public:
  GunsManager() = default;
  GunsManager(const GunsManager&) = default;
  void OnFirstFrame() override;

  // Back to the previous gun.
  void ChangeGun();
  void ChangeGun(engine::Entity* gun);
  // The gun shown, with its collection entry in `data` (left as it is when there is none).
  engine::Entity* GetCurrentGun(GunData& data) const;

  std::shared_ptr<const GunsCollection> gunsCollection;
  engine::Ref<engine::Entity> currentGun, previoursGun;
  engine::Ref<engine::AudioSource> takeGunOutSound;
  engine::Ref<GunBehaviour> gunBehaviour;
  engine::Ref<engine::Entity> gunListContent;  // not read by code

 private:
  void Hold(engine::Entity* gun);
};
