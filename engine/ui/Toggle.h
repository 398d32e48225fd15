#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// An on/off switch. A click flips it; value-changed fires only when the value really changes.
// In a group, switching one on switches the others off.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Signal<bool>& onValueChanged() { return onValueChanged_; }
  // Shown while on (the check mark).
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerData& data) override;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Signal<bool> onValueChanged_;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
