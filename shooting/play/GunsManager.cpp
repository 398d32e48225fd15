/*
 * Tracks which gun model under this entity is held and passes it, with its collection data, to
 * GunBehaviour. OnFirstFrame has to run first: it loads the collection and takes the first active
 * child as the current gun. An accepted ChangeGun then moves the current gun to previoursGun and
 * ends in Hold, which looks the data up through GetCurrentGun.
 */
#include "shooting/play/GunsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "shooting/play/GunBehaviour.h"

void GunsManager::OnFirstFrame() {
  gunsCollection = GunsCollection::Load(GunsCollection::kPath);
  if (!gunsCollection)
    engine::Log::Error("GunsManager: no gun collection \"" + std::string(GunsCollection::kPath) + "\"");
  takeGunOutSound = entity().Get<engine::AudioSource>();
  gunBehaviour = entity().Get<GunBehaviour>();
  for (engine::Transform* child : transform().children())
    if (child->entity().activeSelf()) {
      currentGun = previoursGun = &child->entity();
      break;
    }
  if (!currentGun) {
    engine::Log::Error("GunsManager: no gun shown under " + entity().name());
    return;
  }
  Hold(currentGun.Get());
}

engine::Entity* GunsManager::GetCurrentGun(GunData& data) const {
  engine::Entity* gun = currentGun.Get();
  if (!gun) return nullptr;
  // The sibling index picks the data, so the children must stay in the order of allGuns.
  const size_t at = static_cast<size_t>(gun->transform().siblingIndex());
  if (gunsCollection && at < gunsCollection->allGuns.size())
    data = gunsCollection->allGuns[at];
  else
    engine::Log::Error("GunsManager: no collection entry for gun " + gun->name());
  return gun;
}

void GunsManager::Hold(engine::Entity* gun) {
  GunBehaviour* behaviour = gunBehaviour.Get();
  if (!behaviour) {
    engine::Log::Error("GunsManager: no gun behaviour on " + entity().name());
    return;
  }
  GunData data;
  GetCurrentGun(data);
  behaviour->SetGunBehaviour(gun, data);
}

// With A held and B previous, this shows B and makes A previous, so a second call swaps back.
void GunsManager::ChangeGun() { ChangeGun(previoursGun.Get()); }

void GunsManager::ChangeGun(engine::Entity* gun) {
  if (!gun || gun->transform().parent() != &transform()) {
    engine::Log::Error("GunsManager: no such gun to change to");
    return;
  }
  if (engine::Entity* old = currentGun.Get()) {
    previoursGun = old;
    if (old != gun) old->SetActive(false);
  }
  gun->SetActive(true);
  // Set before Hold, whose data lookup reads currentGun and not its argument.
  currentGun = gun;
  if (engine::AudioSource* sound = takeGunOutSound.Get()) sound->Play();
  Hold(gun);
}
