#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// The experience orb of a merge: flies to the player-level text, bursts there, pays the merged
// pair's experience and removes itself 2 s later.
class AddExpParticle : public engine::Component {
 public:
  AddExpParticle() = default;
  AddExpParticle(const AddExpParticle&) = default;

  engine::Ref<engine::Entity> movePar;
  engine::Ref<engine::Entity> boomPar;

  static constexpr float kFlySeconds = 0.8f;
  static constexpr float kLingerSeconds = 2.0f;

  // combinedID: the id of the two guns that were merged (its row's mergeExp is paid).
  void AddExpAnimation(const engine::Vector3& endPosition, int combinedID);
};
