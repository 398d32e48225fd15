#pragma once

#include "engine/core/Component.h"

// Destroys its own object when a scene event asks.
class ShootingDestroyObj : public engine::Component {
 public:
  bool isDestroyObj = false;

  void DestroyObj();
};
