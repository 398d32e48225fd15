#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Signal.h"

// The press relay of the game's buttons: each pointer event on the object calls its event with
// the object. Pointer-down goes out only while the click gate (GameManager.isCanClick) is open,
// so panel buttons react on press and not at all while the gate is closed.
class UIEventListener : public engine::Component,
                        public engine::ui::PointerClickHandler,
                        public engine::ui::PointerEnterHandler,
                        public engine::ui::PointerExitHandler,
                        public engine::ui::PointerDownHandler,
                        public engine::ui::PointerUpHandler {
 public:
  // Subscribers get the listener's object; Add returns the id that Remove takes.
  using UIEventProxy = engine::ui::Signal<engine::Entity*>;

  UIEventProxy OnClick;
  UIEventProxy OnMouseEnter;
  UIEventProxy OnMouseExit;
  UIEventProxy OnMouseDown;
  UIEventProxy OnMouseUp;

  UIEventListener() = default;
  UIEventListener(const UIEventListener&) = default;

  void OnPointerClick(engine::ui::PointerData& data) override;
  void OnPointerEnter(engine::ui::PointerData& data) override;
  void OnPointerExit(engine::ui::PointerData& data) override;
  void OnPointerDown(engine::ui::PointerData& data) override;
  void OnPointerUp(engine::ui::PointerData& data) override;

  // The click gate as the relay reads it: closed while no game manager exists.
  static bool ClickGateOpen();
  // Calls `press` on the button's pointer-down, through the relay it has or a new one. Answers
  // the id that OnMouseDown.Remove takes (0 without a button).
  static int OnPress(engine::Entity* button, std::function<void()> press);
};
