/*
 * Starts a routine on the first frame that waits kLifetime seconds, then destroys the whole
 * entity.
 */
#include "foundation/DestroySelf.h"

#include "engine/core/Entity.h"
#include "engine/core/World.h"

void DestroySelf::OnFirstFrame() {
  StartRoutine([this]() -> engine::Routine {
    co_await engine::Wait::Seconds(kLifetime);
    engine::Destroy(&entity());
  });
}
