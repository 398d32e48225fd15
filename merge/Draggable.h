#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// A gun on the board: its id, the space it stands on, and what a drop onto another object does.
// The finger-drag handling comes with the drag-and-drop work; this holds what the board needs.
class Draggable : public engine::Component {
 public:
  Draggable() = default;
  Draggable(const Draggable&) = default;

  int ID = 0;
  // The space this gun stands on.
  engine::Ref<engine::Transform> spaceTrans;

  // Takes the id and the space: picture, level and income texts, the save entry, FreshRevenue.
  void Initialization(int id, engine::Transform* space);
  // Dropped on `target`: an equal gun merges (below the top level), a free space takes the gun.
  void CheckAndExecute(engine::Entity* target);
  // Frees the save entry and the space (the gun leaves it).
  void LeaveSpace();

  static constexpr int kTopId = 39;
};
