#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// A box body carried by templates; it does nothing of its own.
class SwingBox : public engine::Component {
 public:
  engine::Ref<engine::physics::RigidBody> BoxBody;
};
