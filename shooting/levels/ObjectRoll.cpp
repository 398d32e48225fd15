/*
 * Tilts an object, pushes its rigid body along the object's forward direction, and can later hold
 * one position axis or push again. OnFirstFrame finds the body the other methods use; without one
 * OpenRoll logs an error.
 */
#include "shooting/levels/ObjectRoll.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

void ObjectRoll::OnFirstFrame() {
  m_Rigidbody = entity().Get<engine::physics::RigidBody>();
  // The tilt comes before the push because OpenRoll reads the tilted forward direction.
  transform().SetLocalRotation(engine::math::FromEuler({RollAngle, 0, 0}));
  OpenRoll();
}

void ObjectRoll::OpenRoll() {
  engine::physics::RigidBody* body = m_Rigidbody.Get();
  if (!body) {
    engine::Log::Error("ObjectRoll: " + entity().Path() + " has no rigid body");
    return;
  }
  body->AddForce(transform().forward() * speed, engine::physics::ForceMode::Force);
}

void ObjectRoll::CloseRoll() {
  if (engine::physics::RigidBody* body = m_Rigidbody.Get()) body->SetConstraints(engine::physics::kFreezePositionX);
}

void ObjectRoll::ResetOpenRoll() {
  if (engine::physics::RigidBody* body = m_Rigidbody.Get()) body->SetConstraints(engine::physics::kFreezePositionZ);
  OpenRoll();
}
