#pragma once

#include <functional>

#include "engine/core/Entity.h"
#include "engine/ui/EventTrigger.h"

// An event trigger that relays only the click, with its object.
class EventTriggleList : public engine::ui::EventTrigger {
 public:
  using VoidDelegate = std::function<void(engine::Entity*)>;

  VoidDelegate OnClick;

  EventTriggleList() = default;
  EventTriggleList(const EventTriggleList& other) : engine::ui::EventTrigger(other) {}

  // The object's relay, added when it has none.
  static EventTriggleList* Get(engine::Entity* object);

  void OnPointerClick(engine::ui::PointerData& data) override;
};
