/*
 * Passes a click on to OnClick if one is set; Get() reuses the object's relay, so its callers
 * share one callback slot.
 */
#include "foundation/EventTriggleList.h"

EventTriggleList* EventTriggleList::Get(engine::Entity* object) {
  if (!object) return nullptr;
  if (auto* relay = object->Get<EventTriggleList>()) return relay;
  return object->Add<EventTriggleList>();
}

void EventTriggleList::OnPointerClick(engine::ui::PointerData&) {
  if (OnClick) OnClick(&entity());
}
