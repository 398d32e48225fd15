#pragma once

#include "shooting/levels/BulleyeRoll.h"

// A spawner in step with the barrier rotator on its object: with inversionMananger every end of a
// forward turn schedules one spawn (after the spawner's delay) instead of the timer.
class InstantiationObjMananger : public BulleyeRoll {
 public:
  bool inversionMananger = false;

  void StartInstance() override;
  void OnFirstFrame() override;
};
