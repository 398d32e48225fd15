#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// A drop target: a gun released over it is handed this object (spaces, guns, the sell button).
class Droppable : public engine::Component, public engine::ui::DropHandler {
 public:
  Droppable() = default;
  Droppable(const Droppable&) = default;
  void OnDrop(engine::ui::PointerData& data) override;
};
