/*
 * Runs the wheel's idle show as chains of small routines. ChangeSpeedSlow and ChangeSpeedQuick
 * start each other in turn, as do ReduceColor and AddColor, while RoundLight loops on its own. The
 * two chains only change fields such as tempRot and nowColor; FixedStep puts these on the ring and
 * the big lamps. Once the routines have been stopped, Begin must be called again, since a broken
 * chain does not restart itself.
 */
#include "panels/RotateWheelAnimator.h"

#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"

namespace {
engine::Color Plus(const engine::Color& a, const engine::Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
engine::Color Minus(const engine::Color& a, const engine::Color& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
}  // namespace

RotateWheelAnimator::RotateWheelAnimator(const RotateWheelAnimator& other)
    : engine::Component(other),
      deng1(other.deng1),
      deng2(other.deng2),
      bigDeng1(other.bigDeng1),
      bigDeng2(other.bigDeng2),
      wheel(other.wheel),
      free(other.free),
      dengFlashTim(other.dengFlashTim),
      colorOffset(other.colorOffset),
      v3Offset(other.v3Offset),
      isChange(other.isChange),
      nowColor(other.nowColor),
      tempRot(other.tempRot) {}

void RotateWheelAnimator::OnFirstFrame() { Begin(); }

void RotateWheelAnimator::Begin() {
  // Stops a running chain first; otherwise a slowing and a speeding ring routine could work
  // against each other.
  StopAllRoutines();
  ChangeSpeedSlow();
  RoundLight();
  ReduceColor();
  FreeBigAndSmall();
}

void RotateWheelAnimator::FixedStep() {
  if (engine::ui::UiTransform* ring = wheel.Get()) ring->SetLocalEulerAngles(ring->localEulerAngles() + tempRot);
  for (const engine::Ref<engine::ui::Image>& lamp : {bigDeng1, bigDeng2})
    if (engine::ui::Image* image = lamp.Get()) image->SetColor(nowColor);
}

void RotateWheelAnimator::ChangeLightSpeed(bool quick) {
  dengFlashTim = quick ? 0.1f : 0.5f;
  colorOffset = engine::Color(0, 0, 0, quick ? 0.5f : 0.02f);
}

void RotateWheelAnimator::ChangeSpeedSlow() {
  StartRoutine("ChangeSpeedSlow", [this]() -> engine::Routine {
    ChangeLightSpeed(false);
    // tempRot.z is the turn per fixed step: from 50 it takes 50 steps of 1 to come to rest.
    while (tempRot.z > 0) {
      co_await engine::Wait::FixedStep();
      tempRot -= v3Offset;
    }
    co_await engine::Wait::Seconds(3);
    ChangeSpeedQuick();
  });
}

void RotateWheelAnimator::ChangeSpeedQuick() {
  StartRoutine("ChangeSpeedQuick", [this]() -> engine::Routine {
    ChangeLightSpeed(true);
    while (tempRot.z < 50) {
      co_await engine::Wait::FixedStep();
      tempRot += v3Offset;
    }
    co_await engine::Wait::Seconds(2);
    ChangeSpeedSlow();
  });
}

void RotateWheelAnimator::RoundLight() {
  StartRoutine("RoundLight", [this]() -> engine::Routine {
    for (;;) {
      isChange = !isChange;
      if (engine::Entity* a = deng1.Get()) a->SetActive(isChange);
      if (engine::Entity* b = deng2.Get()) b->SetActive(!isChange);
      // The delay is read anew each round, so a change of pace takes effect after the current
      // wait.
      co_await engine::Wait::Seconds(dengFlashTim);
    }
  });
}

void RotateWheelAnimator::ReduceColor() {
  StartRoutine("ReduceColor", [this]() -> engine::Routine {
    // Alpha is not clamped: with the quick step of 0.5, 0.3 ends at -0.2, and AddColor climbs from
    // there through 0.3 and 0.8 to 1.3.
    while (nowColor.a > 0) {
      co_await engine::Wait::FixedStep();
      nowColor = Minus(nowColor, colorOffset);
    }
    AddColor();
  });
}

void RotateWheelAnimator::AddColor() {
  StartRoutine("AddColor", [this]() -> engine::Routine {
    while (nowColor.a < 1) {
      co_await engine::Wait::FixedStep();
      nowColor = Plus(nowColor, colorOffset);
    }
    ReduceColor();
  });
}

void RotateWheelAnimator::FreeBigAndSmall() {
  engine::Transform* label = free.Get();
  if (!label) return;
  // The old pulse is ended first so that two never scale one label. A round lasts 2.6 s: 0.3 up,
  // 1.0 held by scaling from 1.2 to 1.2, 0.3 down and a 1.0 pause.
  pulse_.Kill(false);
  pulse_ = engine::tween::NewSequence(this);
  pulse_.Append(engine::tween::Scale(*label, 1.2f, 0.3f))
      .Append(engine::tween::Scale(*label, 1.2f, 1.0f))
      .Append(engine::tween::Scale(*label, 1.0f, 0.3f))
      .AppendInterval(1.0f)
      .Loop(-1);
}
