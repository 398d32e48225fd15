/*
 * Passes pause, resume and speed changes on to the motion scripts below a wave object.
 * InitTweenStateBasic must fill the list first; until then these calls reach nothing.
 */
#include "shooting/levels/LevelBasic.h"

// tweenStateBasics is left out, so a copy does not control the original's scripts.
LevelBasic::LevelBasic(const LevelBasic& other)
    : engine::Component(other),
      ShootTarget(other.ShootTarget),
      BarrierObj(other.BarrierObj),
      LineInArena(other.LineInArena),
      Barrier(other.Barrier),
      Target(other.Target) {}

void LevelBasic::Stop() {
  for (const auto& script : tweenStateBasics)
    if (TweenStateBasic* s = script.Get()) s->StopTween();
}

void LevelBasic::OnPau() {
  for (const auto& script : tweenStateBasics)
    if (TweenStateBasic* s = script.Get()) s->TweenPaly();
}

void LevelBasic::InitTweenStateBasic() {
  tweenStateBasics.clear();
  for (TweenStateBasic* s : entity().GetAllInChildren<TweenStateBasic>(true)) tweenStateBasics.emplace_back(s);
}

void LevelBasic::ScaleTween(float value) {
  for (const auto& script : tweenStateBasics)
    if (TweenStateBasic* s = script.Get()) s->ScaleTween(value);
}

void LevelBasic::OnDisabled() {
  tweenStateBasics.clear();
  ShootTarget = nullptr;
  BarrierObj = nullptr;
}
