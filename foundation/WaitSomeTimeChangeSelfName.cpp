/*
 * Starts a routine that waits once, then renames its object before deactivating it.
 */
#include "foundation/WaitSomeTimeChangeSelfName.h"

#include "engine/core/Entity.h"

void WaitSomeTimeChangeSelfName::OnFirstFrame() {
  StartRoutine([this]() -> engine::Routine {
    co_await engine::Wait::Seconds(time);
    entity().SetName("0");
    entity().SetActive(false);
  });
}
