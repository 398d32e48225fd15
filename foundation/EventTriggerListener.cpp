/*
 * Forwards pointer and selection events to the callbacks set on the listener. Callers obtain the
 * listener through Get() and assign the callbacks they want; each override then goes through
 * Relay(), which passes the entity and drops the pointer data.
 */
#include "foundation/EventTriggerListener.h"

namespace {
// Calling an empty std::function throws, so events without a callback are skipped here.
void Relay(const EventTriggerListener::VoidDelegate& fn, engine::Entity& object) {
  if (fn) fn(&object);
}
}  // namespace

EventTriggerListener* EventTriggerListener::Get(engine::Entity* object) {
  if (!object) return nullptr;
  if (auto* listener = object->Get<EventTriggerListener>()) return listener;
  return object->Add<EventTriggerListener>();
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerData&) { Relay(onClick, entity()); }
void EventTriggerListener::OnPointerDown(engine::ui::PointerData&) { Relay(onDown, entity()); }
void EventTriggerListener::OnPointerEnter(engine::ui::PointerData&) { Relay(onEnter, entity()); }
void EventTriggerListener::OnPointerExit(engine::ui::PointerData&) { Relay(onExit, entity()); }
void EventTriggerListener::OnPointerUp(engine::ui::PointerData&) { Relay(onUp, entity()); }
void EventTriggerListener::OnSelect(engine::ui::PointerData&) { Relay(onSelect, entity()); }
void EventTriggerListener::OnUpdateSelected(engine::ui::PointerData&) { Relay(onUpdateSelect, entity()); }

void EventTriggerListener::OnDrag(engine::ui::PointerData& data) {
  // A delta.x of 0 or -2 calls nothing; vertical movement alone does not count.
  if (data.delta.x > 0) Relay(onDrag, entity());
}
