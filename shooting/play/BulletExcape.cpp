/*
 * Picks a random direction once and moves the piece along it each frame in local space; (0.5, -1,
 * 0) gives 100 and -200 units a second.
 */
#include "shooting/play/BulletExcape.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void BulletExcape::OnFirstFrame() {
  direction = engine::Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0);
}

void BulletExcape::Update() {
  transform().SetLocalPosition(transform().localPosition() + direction * kDrift * engine::Time::delta());
}
