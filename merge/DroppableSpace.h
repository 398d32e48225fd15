#pragma once

#include "merge/Droppable.h"

// A board space: a drop target that records whether a gun, a box or a held offer stands on it.
class DroppableSpace : public Droppable {
 public:
  DroppableSpace() = default;
  DroppableSpace(const DroppableSpace&) = default;
  bool isOccupied = false;
};
