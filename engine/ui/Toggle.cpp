/*
 * Holds an on/off state, shows it by enabling a graphic, and keeps it in step with an optional
 * group. Clicks and setters meet in Set, which may refuse the change, then tells the group, the
 * graphic and the listeners in that order.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Entity.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), isOn_(other.isOn_), graphic_(other.graphic_), group_(other.group_) {}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // Joining while already on counts as switching on, so the group is told.
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// The rule that keeps one toggle on applies only with notify; SetIsOnWithoutNotify(false) gets
// past it.
void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  // The last one on in a group that must keep one stays on.
  if (!on && g && !g->allowSwitchOff() && g->ActiveToggle() == this && notify) return;
  // Stored before the group is told, so a nested call with the same value returns at once.
  isOn_ = on;
  if (on && g) g->NotifyToggleOn(this);
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  if (ToggleGroup* g = group_.Get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnDestroyed() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

}  // namespace engine::ui
