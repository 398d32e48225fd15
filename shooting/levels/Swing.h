#pragma once

#include "engine/core/Component.h"

// A wobble a shot reaction plays on its target.
class Swing : public engine::Component {
 public:
  virtual void OnPlayer() = 0;
};
