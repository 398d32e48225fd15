#pragma once

#include "engine/core/Component.h"

// After `time` seconds of game time from first becoming active, renames its object "0" and hides
// it (a slot the scene marks as used up).
class WaitSomeTimeChangeSelfName : public engine::Component {
 public:
  WaitSomeTimeChangeSelfName() = default;
  WaitSomeTimeChangeSelfName(const WaitSomeTimeChangeSelfName&) = default;
  void OnFirstFrame() override;

  float time = 1.0f;
};
