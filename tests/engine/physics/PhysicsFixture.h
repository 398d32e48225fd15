/*
 * Helpers that build the entities physics tests need. Place makes a named, posed entity without a
 * collider, and Box builds on it to add a tag and a box collider, so a test gets a solid in one
 * call.
 */
#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/ColliderCapsule.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/physics/ColliderSphere.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace phystest {

using namespace engine;
using namespace engine::physics;

inline Entity* Place(const std::string& name, const Vector3& position, const Vector3& euler = Vector3(0),
                     const Vector3& scale = Vector3(1), Transform* parent = nullptr) {
  Entity* e = Entity::Create(name, parent);
  e->transform().SetPosition(position);
  e->transform().SetEulerAngles(euler);
  e->transform().SetLocalScale(scale);
  return e;
}

// The size goes to the collider while the transform keeps scale 1, so it is measured along the
// box's own turned axes.
inline ColliderBox* Box(const std::string& name, const Vector3& position, const Vector3& size,
                        const std::string& tag = "Untagged", const Vector3& euler = Vector3(0)) {
  Entity* e = Place(name, position, euler);
  e->SetTag(tag);
  auto* box = e->Add<ColliderBox>();
  box->SetSize(size);
  return box;
}

}  // namespace phystest
