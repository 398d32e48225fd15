#pragma once

#include <functional>

#include "engine/core/Entity.h"
#include "engine/ui/EventTrigger.h"

// An event trigger that hands the pointer events to callbacks taking its object. A drag is
// passed on only while it moves to the right.
class EventTriggerListener : public engine::ui::EventTrigger {
 public:
  using VoidDelegate = std::function<void(engine::Entity*)>;

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;
  VoidDelegate onDrag;

  EventTriggerListener() = default;
  // Callbacks capture their owners, so a copy starts without them.
  EventTriggerListener(const EventTriggerListener& other) : engine::ui::EventTrigger(other) {}

  // The object's listener, added when it has none.
  static EventTriggerListener* Get(engine::Entity* object);

  void OnPointerClick(engine::ui::PointerData& data) override;
  void OnPointerDown(engine::ui::PointerData& data) override;
  void OnPointerEnter(engine::ui::PointerData& data) override;
  void OnPointerExit(engine::ui::PointerData& data) override;
  void OnPointerUp(engine::ui::PointerData& data) override;
  void OnSelect(engine::ui::PointerData& data) override;
  void OnUpdateSelected(engine::ui::PointerData& data) override;
  void OnDrag(engine::ui::PointerData& data) override;
};
