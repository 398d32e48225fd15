#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine::ui {

// Runs its click list when clicked while interactable.
class Button : public Selectable, public PointerClickHandler {
 public:
  Button() = default;
  Button(const Button&) = default;

  Signal<>& onClick() { return onClick_; }
  // What a click does (also for code that presses the button).
  void Press();
  void OnPointerClick(PointerData& data) override;

 private:
  Signal<> onClick_;
};

}  // namespace engine::ui
