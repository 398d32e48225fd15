/*
 * Advances its own stored world angles and rewrites them each frame, overriding rotation set
 * elsewhere.
 */
#include "shooting/levels/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::OnFirstFrame() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  // The enum value doubles as the component index: y is 1.
  angle[static_cast<int>(rotAsix)] += 100 * engine::Time::delta();
  transform().SetEulerAngles(angle);
}
