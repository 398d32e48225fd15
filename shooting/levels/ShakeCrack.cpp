/*
 * Collects the object's direct children on the first frame, then shifts each one still alive by a
 * random offset per shake; offsets add to the current position and accumulate.
 */
#include "shooting/levels/ShakeCrack.h"

#include "engine/core/Random.h"

void ShakeCrack::OnFirstFrame() {
  transforms.clear();
  for (engine::Transform* child : transform().children()) transforms.emplace_back(child);
}

void ShakeCrack::Shake() {
  for (const auto& ref : transforms) {
    engine::Transform* t = ref.Get();
    if (!t) continue;
    const engine::Vector3 offset(engine::Random::Range(-0.001f, 0.001f), engine::Random::Range(-0.001f, 0.001f),
                                 engine::Random::Range(-0.001f, 0.001f));
    t->SetLocalPosition(t->localPosition() + offset);
  }
}
