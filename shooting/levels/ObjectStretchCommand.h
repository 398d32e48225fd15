#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// Stretch values carried by templates; no behaviour.
class ObjectStretchCommand : public engine::Component {
 public:
  float _X = 0;
  float _Y = 0;
  float _Z = 0;
  engine::Tween m_Tween;
};
