/*
 * Makes a target react to a bullet according to its mode and has the affected object destroyed
 * after dispearTime. Strike does the immediate part, while falling over runs as a routine across
 * frames and starts the destruction delay once the fall is done. KnockOut leaves the target as it
 * is.
 */
#include "shooting/play/Hittable.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

void Hittable::DestroyLater(engine::Entity* e) {
  // Held as a Ref, so the timer does nothing if the entity is already gone.
  engine::Ref<engine::Entity> gone(e);
  After(dispearTime, [gone] {
    if (engine::Entity* g = gone.Get()) engine::Destroy(g);
  });
}

void Hittable::Strike() {
  switch (mode) {
    case Mode::Hit: {
      engine::Transform* parent = transform().parent();
      if (!parent) {
        engine::Log::Error("Hittable: " + entity().name() + " has no parent to blow apart");
        return;
      }
      for (engine::physics::RigidBody* body : parent->entity().GetAllInChildren<engine::physics::RigidBody>(true)) {
        // A kinematic body ignores forces, so it is released before the blast is applied.
        body->SetKinematic(false);
        body->AddExplosionForce(hitForce, transform().position(), kBlastRadius);
      }
      // The parent goes, and this component with it: the timer lives on the parent's root.
      engine::Ref<engine::Entity> gone(&parent->entity());
      After(dispearTime, [gone] {
        if (engine::Entity* g = gone.Get()) engine::Destroy(g);
      });
      return;
    }
    case Mode::Broke: {
      engine::Transform* alive = transform().Child("Alive");
      engine::Transform* dead = transform().Child("Dead");
      if (!alive || !dead)
        engine::Log::Error("Hittable: " + entity().name() + " lacks its \"Alive\" or \"Dead\" child");
      if (alive) alive->entity().SetActive(false);
      if (dead) dead->entity().SetActive(true);
      DestroyLater(&entity());
      return;
    }
    case Mode::KnockDown:
      StartRoutine("KnockDown", [this]() -> engine::Routine {
        float turned = 0;
        // At 200 degrees per second the 90 degrees take about 0.45 seconds; the last step may
        // overshoot by less than one frame's turn.
        while (turned < kKnockDownAngle) {
          const float step = kKnockDownSpeed * engine::Time::delta();
          transform().Rotate(engine::Vector3(step, 0, 0));
          turned += step;
          co_await engine::Wait::NextFrame();
        }
        DestroyLater(&entity());
      });
      return;
    case Mode::KnockOut:
      return;
  }
}
