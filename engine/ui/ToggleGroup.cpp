/*
 * Keeps a set of toggles exclusive: NotifyToggleOn switches off the others, with allowSwitchOff_
 * raised meanwhile and restored afterwards.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// The member list stays behind: a copy starts without toggles, and they join it through Register.
ToggleGroup::ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff_(other.allowSwitchOff_) {}

// Builds a fresh list without dead references, so toggles_ may change while a caller walks the
// result.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.Get()) out.push_back(t);
  return out;
}

void ToggleGroup::Register(Toggle* t) {
  for (const Ref<Toggle>& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Dead references go in the same sweep.
  toggles_.erase(
      std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r.Get() || r.Get() == t; }),
      toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  for (Toggle* t : toggles())
    if (t != on && t->isOn()) {
      const bool allow = allowSwitchOff_;
      allowSwitchOff_ = true;  // let the others go off
      t->SetIsOn(false);
      allowSwitchOff_ = allow;
    }
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = allowSwitchOff_;
  allowSwitchOff_ = true;
  for (Toggle* t : toggles()) t->SetIsOn(false);
  allowSwitchOff_ = allow;
}

}  // namespace engine::ui
