/*
 * Derives one visual state from the interactable flags, the pointer and the selection, and tints
 * the target graphic to match. Event handlers and setters only record their input and then call
 * ApplyState, which works the state out afresh, so no state is stored that could go stale. A
 * subclass that overrides a handler must call the base version to keep these flags current.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGroup.h"

namespace engine::ui {

// Pointer and selection flags are not copied, so a copy starts neither hovered, pressed nor
// selected.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      targetGraphic_(other.targetGraphic_) {}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && UiGroup::EffectiveInteractable(entity()); }

void Selectable::SetTransition(Transition t) {
  transition_ = t;
  ApplyState();
}

void Selectable::SetColors(const Colors& c) {
  colors_ = c;
  ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  ApplyState();
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  // The order of the tests sets the priority. A press dragged off the widget stops being Pressed
  // but shows again if the pointer returns before release; a selected widget under the pointer
  // shows Selected, not Highlighted.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (selected_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic_.Get();
  if (!g || transition_ != Transition::ColorTint) return;
  switch (state()) {
    case State::Normal:
      g->SetTint(colors_.normal);
      break;
    case State::Highlighted:
      g->SetTint(colors_.highlighted);
      break;
    case State::Pressed:
      g->SetTint(colors_.pressed);
      break;
    case State::Selected:
      g->SetTint(colors_.selected);
      break;
    case State::Disabled:
      g->SetTint(colors_.disabled);
      break;
  }
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Current()) es->SetSelected(&entity());
}

void Selectable::OnPointerEnter(PointerData&) {
  pointerInside_ = true;
  ApplyState();
}
void Selectable::OnPointerExit(PointerData&) {
  pointerInside_ = false;
  ApplyState();
}
void Selectable::OnPointerDown(PointerData&) {
  pointerDown_ = true;
  ApplyState();
}
void Selectable::OnPointerUp(PointerData&) {
  pointerDown_ = false;
  ApplyState();
}
void Selectable::OnSelect(PointerData&) {
  selected_ = true;
  ApplyState();
}
void Selectable::OnDeselect(PointerData&) {
  selected_ = false;
  ApplyState();
}

void Selectable::OnCreate() {
  // Falls back to a graphic on the same entity only when none has been set.
  if (!targetGraphic_) targetGraphic_ = entity().Get<Graphic>();
}

void Selectable::OnEnabled() { ApplyState(); }

void Selectable::OnDisabled() {
  // Drops hover and press so they do not carry over to the next enable; the selection flag changes
  // only through OnSelect and OnDeselect.
  pointerInside_ = pointerDown_ = false;
  ApplyState();
}

}  // namespace engine::ui
