#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

// The small props the moving families set on the road in front of a barrier, low and to the side
// of the line of fire, each carrying one of the shot reactions (or a scene helper) with its pieces
// wired as the reaction expects. None of them has a tag a shot reads, so none costs a hit point
// or stops a shot. Each returns its root.
namespace content::props {

// A melon on a stand that swaps itself for flying slices (XiGuaShotBroken).
engine::Entity* Melon(engine::Entity* parent, const engine::Vector3& at);
// A keg that goes up in a burst (ShotExplode).
engine::Entity* Keg(engine::Entity* parent, const engine::Vector3& at);
// Three bottles that tumble off their shelf (PhysicsDiaup), then wave the pennant beside them
// (its ShotEventAniBasic is the bottles' animation event).
engine::Entity* Bottles(engine::Entity* parent, const engine::Vector3& at);
// A sign that drops, wobbles and throws its boards (ShotBroken); the scene may remove it
// (ShootingDestroyObj).
engine::Entity* Sign(engine::Entity* parent, const engine::Vector3& at);
// A score board whose dots are named with their scores (PvpShotDotSen), outlined (SetObjsOutline).
engine::Entity* ScoreBoard(engine::Entity* parent, const engine::Vector3& at);
// Three cards of which one stands flipped at a time (ShotAction).
engine::Entity* FlipCards(engine::Entity* parent, const engine::Vector3& at);
// A crate that can be pushed apart into its boards (Broken), on a box body (SwingBox).
engine::Entity* Crate(engine::Entity* parent, const engine::Vector3& at);
// A flag waving by its own clip (AnimationMananger collects the clip players).
engine::Entity* Flag(engine::Entity* parent, const engine::Vector3& at);
// A little cart the A and D keys step along the kerb (Move).
engine::Entity* Cart(engine::Entity* parent, const engine::Vector3& at);

}  // namespace content::props
