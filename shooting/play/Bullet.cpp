/*
 * Runs one shot of a reusable bullet. Enabling it starts a timer, and either that timer or
 * entering a target's trigger leads to Show(), which hides the bullet and resets the rig. The
 * object is deactivated rather than destroyed, so Show() also puts the bullet, its drifting pieces
 * and the holder back for the next shot.
 */
#include "shooting/play/Bullet.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "shooting/play/BulletExcape.h"
#include "shooting/play/Hittable.h"
#include "shooting/play/Sniper.h"

void Bullet::OnFirstFrame() {
  if (engine::Entity* cam = followedamera.Get()) cameraPos = cam->transform().position();
  // An entity assigned beforehand wins; the first child is only the fallback.
  if (!particles && transform().childCount() > 0) particles = &transform().GetChild(0)->entity();
}

void Bullet::OnEnabled() {
  // Recorded once, so a holder that has been moved since cannot overwrite its own start position.
  if (engine::Transform* holder = transform().parent(); holder && !homeKnown_) {
    holderHome_ = holder->localPosition();
    homeKnown_ = true;
  }
  // A timer left from an earlier enable would end this shot too soon.
  CancelTimers();
  After(showTime, [this] { Show(); });
}

void Bullet::OnTriggerEnter(engine::physics::Collider& other) {
  // A contact reported after Show() has deactivated the bullet must not strike a second time.
  if (!entity().activeInHierarchy()) return;
  if (engine::Entity* p = particles.Get()) p->SetActive(false);
  engine::Entity& struck = other.entity();
  if (engine::Entity* prefab = impactPrefab.Get()) {
    engine::Entity* impact = engine::Clone(*prefab, &struck.transform());
    impact->transform().SetPosition(transform().position());
  }
  // Hitting something else leaves the bullet active with its particles hidden, until a target or
  // the timer ends the shot.
  if (!struck.CompareTag("Target")) return;
  if (Hittable* target = struck.Get<Hittable>())
    target->Strike();
  else
    engine::Log::Error("Bullet: the target " + struck.name() + " has no Hittable");
  Show();
}

void Bullet::Show() {
  CancelTimers();
  if (engine::Entity* p = particles.Get()) p->SetActive(true);
  transform().SetLocalPosition(engine::Vector3(0));
  for (BulletExcape* piece : entity().GetAllInChildren<BulletExcape>(true))
    piece->transform().SetLocalPosition(engine::Vector3(0));
  if (engine::Transform* holder = transform().parent(); holder && homeKnown_) holder->SetLocalPosition(holderHome_);
  if (Sniper* rig = sniper.Get())
    rig->Reset();
  else
    engine::Log::Error("Bullet: no sniper rig to reset");
  entity().SetActive(false);
}
