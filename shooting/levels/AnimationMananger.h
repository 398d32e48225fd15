#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ClipPlayer.h"

// Plays, on demand, the clip named after each clip player's object, for its object and children.
class AnimationMananger : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ClipPlayer>> animations;

  // Plays every collected player's own clip that is not playing yet.
  void StartAni();

  void OnFirstFrame() override;
};
