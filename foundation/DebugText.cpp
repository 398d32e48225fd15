/*
 * Hooks the click callback of its own entity's EventTriggerListener on the first frame; the lambda
 * captures nothing, so it does not depend on this component's lifetime.
 */
#include "foundation/DebugText.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/EventTriggerListener.h"

void DebugText::OnFirstFrame() {
  EventTriggerListener::Get(&entity())->onClick = [](engine::Entity*) { engine::GameLog::Error(kClickLine); };
}

void DebugText::LogIndex(int index) const {
  if (index == 0)
    engine::GameLog::Info("111111");
  else if (index == 1)
    engine::GameLog::Info("222222");
  else
    engine::GameLog::Error("DebugText: no line for index " + std::to_string(index));
}
