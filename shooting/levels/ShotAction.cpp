/*
 * Turns a ring of objects one at a time: each call lays the last one back, raises the one at
 * `index` and steps on, so three objects go 0, 1, 2, 0.
 */
#include "shooting/levels/ShotAction.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ShotAction::RotateObj() {
  if (RoObj.empty()) return;
  if (engine::Entity* before = object.Get()) engine::tween::RotateLocal(before->transform(), {0, -90, 0}, 0.5f);
  if (index < 0 || index >= static_cast<int>(RoObj.size())) index = 0;
  object = RoObj[static_cast<size_t>(index)];
  if (engine::Entity* next = object.Get()) engine::tween::RotateLocal(next->transform(), {0, -90, 90}, 0.5f);
  if (++index >= static_cast<int>(RoObj.size())) index = 0;
}
