/*
 * Sums speed times frame time in angle and writes it as the whole local rotation, with x and y at
 * 0.
 */
#include "shooting/levels/QuintupleRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void QuintupleRotation::Update() {
  angle += speed * engine::Time::delta();
  transform().SetLocalEulerAngles({0, 0, angle});
}
