#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveMoveScript.h"

// What the wave loader needs of a barrier: its breakable pieces sorted by tag, and its rotators
// and waypoint movers with the motion times the barrier was authored with, so that every placement divides
// the authored times by the wave's speed rather than times already divided on an earlier use.
class LevelBarrierRenderCollection : public engine::Component {
 public:
  std::vector<engine::Ref<ShatterTool>> barrierShatter;
  std::vector<engine::Ref<ShatterTool>> diamondShatter;
  std::vector<engine::Ref<ObjectRotate>> rotates;
  std::vector<engine::Ref<WaveMoveScript>> moves;
  std::vector<engine::Ref<ShatterTool>> allBroken;
  // Per rotator its authored RotateTime; per mover the authored moveTime of each waypoint.
  std::vector<float> authoredRotateTimes;
  std::vector<std::vector<float>> authoredMoveTimes;

  LevelBarrierRenderCollection() = default;
  // A copy collects its own object's parts when it is created.
  LevelBarrierRenderCollection(const LevelBarrierRenderCollection& other) : engine::Component(other) {}

  void OnCreate() override;
  // Gathers the parts: every shatter component (inactive ones included) sorted by the tags
  // "Diamond" and "Barrier", and the active rotators and movers with their times as they are now.
  void Collect();
  // Every rotator's RotateTime and every mover's waypoint times := authored time / speed. A speed of 0 or less counts
  // as 1.
  void ApplySpeed(float speed);
};
