/*
 * Breaks a target when its reaction is opened. Pieces are tagged and the name registered on the
 * first frame; StartOperation then plays the effect, the optional drop and wobble, and the
 * projectile and clip step, which also takes the name out of the registry. Last, it throws loose
 * the pieces that SetData collected.
 */
#include "shooting/levels/ShotBroken.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/LevelManangr.h"
#include "shooting/levels/PieceForces.h"

namespace tween = engine::tween;

void ShotBroken::OnFirstFrame() {
  Register();
  SetData();
}

void ShotBroken::StartOperation(const Data& data) {
  if (engine::ParticleSystem* effect = BrokenEffect.Get()) effect->Play();
  if (isMove) OnUpdate();
  SetArrowParentOrPalyEffects(data);
  const std::string& own = entity().name();
  for (const auto& ref : transforms) {
    engine::Transform* piece = ref.Get();
    // SetData already leaves out pieces named like the reaction, but the check is by current name,
    // so a piece renamed since then is held back too.
    if (!piece || piece->entity().name() == own) continue;
    engine::Entity& e = piece->entity();
    piece_forces::Solid(e, true);
    piece_forces::Throw(e, static_cast<float>(engine::Random::Range(60, 80)), piece->localPosition(), 8000, 200);
    piece_forces::SetLayer(e, "BottleLayer");
    e.SetTag("Far");
  }
  // Copied into the callback, so the delayed removal reads no member of this reaction.
  const std::string name = registeredName_;
  After(2, [name] {
    if (LevelManangr* registry = LevelManangr::instance.Get()) registry->DesEvent(name);
  });
}

// One call starts the whole motion. With movetime 1 the wobble lasts 0.5 + 3 x 1 = 3.5 s and the
// drop 1 + 2 = 3 s, side by side.
void ShotBroken::OnUpdate() {
  using E = engine::Easing;
  if (engine::Transform* r = RotateObj.Get()) {
    engine::Sequence wobble = tween::NewSequence(this);
    wobble.Append(tween::RotateLocal(*r, {0, 0, -30}, movetime * 0.5f).Ease(E::OutQuart));
    for (float z : {15.0f, -10.0f, 0.0f}) wobble.Append(tween::RotateLocal(*r, {0, 0, z}, movetime).Ease(E::OutQuad));
  }
  if (engine::Transform* m = moveobj.Get()) {
    engine::Sequence drop = tween::NewSequence(this);
    drop.Append(tween::MoveLocalAxis(*m, tween::Axis::Y, -34.52f, movetime).Ease(E::OutQuart));
    drop.Append(tween::MoveLocalAxis(*m, tween::Axis::Y, 0, movetime * 2).Ease(E::OutSine));
  }
}

void ShotBroken::SetArrowParentOrPalyEffects(const Data& data) {
  ParentArrow(data);
  if (engine::ClipPlayer* clip = Animation.Get()) clip->Play();
  if (LevelManangr* registry = LevelManangr::instance.Get()) registry->DesEvent(registeredName_);
}

void ShotBroken::Satrt() { throw std::logic_error("ShotBroken::Satrt is not implemented"); }
void ShotBroken::Exit() { throw std::logic_error("ShotBroken::Exit is not implemented"); }
