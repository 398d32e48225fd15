/*
 * Passes a drop on to the dragged gun's own rules; a drag without a Draggable does nothing.
 */
#include "merge/Droppable.h"

#include "engine/core/Entity.h"
#include "engine/ui/PointerEvents.h"
#include "merge/Draggable.h"

void Droppable::OnDrop(engine::ui::PointerData& data) {
  engine::Entity* dragged = data.pointerDrag.Get();
  if (!dragged) return;
  if (Draggable* gun = dragged->Get<Draggable>()) gun->CheckAndExecute(&entity());
}
