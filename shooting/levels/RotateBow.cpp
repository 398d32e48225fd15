/*
 * Multiplies a small step onto the local rotation each frame: at speed 30, a 0.02 s frame turns
 * 0.6 degrees.
 */
#include "shooting/levels/RotateBow.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateBow::Update() {
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * engine::math::AngleAxis(speed * engine::Time::delta(), t.up()));
}
