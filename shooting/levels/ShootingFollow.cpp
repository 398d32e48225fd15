/*
 * Plays the answer to a hit in a fixed order: the arrow is parented first, then the motions start,
 * then come flash, crack shake and flip. Each effect is skipped when its flag is off or its
 * reference is empty.
 */
#include "shooting/levels/ShootingFollow.h"

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/ShotAction.h"

namespace tween = engine::tween;

void ShootingFollow::OnFirstFrame() {
  Register();
  SetData();
}

void ShootingFollow::SetArrowParentOrPalyEffects(const Data& data) {
  ParentArrow(data);
  OnUpdate();
  if (RedHint) FlashHint(data.grade);
  // Looked up afresh on each hit, from the parent's first child; clearing it first keeps an
  // earlier crack from shaking when none is found.
  shakeCrack = nullptr;
  if (engine::Transform* parent = transform().parent())
    if (engine::Transform* first = parent->GetChild(0)) shakeCrack = first->entity().Get<::ShakeCrack>();
  if (::ShakeCrack* crack = shakeCrack.Get(); crack && data.grade > 9) crack->Shake();
  if (engine::Entity* flips = ShotActionObj.Get())
    if (auto* action = flips->Get<ShotAction>()) action->RotateObj();
}

void ShootingFollow::OnUpdate() {
  if (isMove) Fligth();
  if (::Swing* s = Swing.Get()) s->OnPlayer();
  if (::RotateOne* r = RotateOne.Get()) r->Ro();
}

// Both sequences end at local zero, the wobble after 3.75 movetimes and the drop after 3.
void ShootingFollow::Fligth() {
  using E = engine::Easing;
  if (engine::Transform* r = RotateObj.Get()) {
    engine::Sequence wobble = tween::NewSequence(this);
    wobble.Append(tween::RotateLocal(*r, {0, 0, -20}, movetime * 0.75f).Ease(E::OutCubic));
    for (float z : {10.0f, -5.0f, 0.0f}) wobble.Append(tween::RotateLocal(*r, {0, 0, z}, movetime).Ease(E::InOutSine));
  }
  if (engine::Transform* m = moveobj.Get()) {
    engine::Sequence drop = tween::NewSequence(this);
    drop.Append(tween::MoveLocalAxis(*m, tween::Axis::Y, -34.52f, movetime).Ease(E::OutQuart));
    drop.Append(tween::MoveLocalAxis(*m, tween::Axis::Y, 0, movetime * 2).Ease(E::OutSine));
  }
}

void ShootingFollow::FlashHint(int grade) {
  engine::Ref<engine::MeshRenderer> flash = grade == 10 ? FlashRenderer10 : grade == 12 ? FlashRenderer5 : nullptr;
  if (!flash) return;
  auto paint = [flash](const engine::Color& c) {
    engine::MeshRenderer* r = flash.Get();
    if (!r) return;
    r->SetEnabled(true);
    // The current block is read first so that setting the colour keeps its other properties.
    engine::PropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetColor(engine::Material::kColor, c);
    r->SetPropertyBlock(block);
  };
  const engine::Color red(1, 0, 0, 1);
  // Paints run from 0.1 (red) to 0.8 (white), so the hide at 0.9 follows the last one.
  for (int i = 0; i < 8; ++i)
    After(0.1f * static_cast<float>(i + 1), [paint, red, i] { paint(i % 2 == 0 ? red : engine::Color::White()); });
  After(0.9f, [flash] {
    if (engine::MeshRenderer* r = flash.Get()) r->SetEnabled(false);
  });
}
