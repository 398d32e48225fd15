#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

// A rolling object: tilted about X, pushed forward once by a force of `speed`.
class ObjectRoll : public engine::Component {
 public:
  engine::Ref<engine::physics::RigidBody> m_Rigidbody;
  // Tilt about X.
  float RollAngle = 0;
  // The push.
  float speed = 50;

  void OpenRoll();
  // Holds the X position.
  void CloseRoll();
  // Holds the Z position, then pushes again.
  void ResetOpenRoll();

  void OnFirstFrame() override;
};
