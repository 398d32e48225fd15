/*
 * Moves an object out along one axis in repeating cycles. OnFirstFrame records the start pose and
 * the offset, then the object's name selects ThrowCycle or BalloonCycle. Each cycle calls Reset,
 * builds a sequence into m_Tween and ends in a callback that begins the next cycle, or destroys
 * the object after a throw with NeedDes.
 */
#include "shooting/levels/ItemThrow.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

namespace tween = engine::tween;

void ItemThrow::OnFirstFrame() {
  if (!ThrowObj) ThrowObj = &entity();
  AddPos = {0, 0, 0};
  AddRotation = {0, 0, 0};
  // The enum value is the vector index: Y with MoveDis 4 gives (0, 4, 0).
  AddPos[static_cast<int>(dir)] = MoveDis;
  AddRotation[static_cast<int>(dir)] = RotateDir;
  InitPos = ThrowObj->transform().localPosition();
  InitRotation = ThrowObj->transform().localEulerAngles();
  TweenMananger::AddTwensEvent(this);
  if (ThrowObj->name().find("气球") != std::string::npos) {
    if (WaitTime == 0) WaitTime = static_cast<float>(engine::Random::Range(0, 3));
    BalloonCycle();
  } else {
    ThrowCycle();
  }
}

void ItemThrow::Reset() {
  ThrowObj->transform().SetLocalPosition(InitPos);
  ThrowObj->transform().SetLocalEulerAngles(InitRotation);
}

void ItemThrow::ThrowCycle() {
  if (!ThrowObj) return;
  Reset();
  // The loop also stops at childCount, so an object with fewer than two children is fine.
  if (isResetOpen)
    for (size_t i = 0; i < 2 && i < ThrowObj->transform().childCount(); ++i)
      ThrowObj->transform().GetChild(i)->entity().SetActive(true);
  time1 = 0;
  waittime1 = 0;
  engine::Transform& t = ThrowObj->transform();
  engine::Sequence throwing = tween::NewSequence(this);
  throwing.Append(tween::To(
                      this, [this] { return waittime1; }, [this](const float& v) { waittime1 = v; }, WaitTime, WaitTime)
                      .Ease(engine::Easing::Linear));
  // Each half gets half of TotalTime: 2 s means 1 s out and 1 s back.
  throwing.Append(tween::MoveLocal(t, InitPos + AddPos, TotalTime / 2).Ease(engine::Easing::OutQuad));
  throwing.Append(tween::MoveLocal(t, InitPos, TotalTime / 2).Ease(engine::Easing::InQuad));
  throwing.AppendCallback([this] {
    if (NeedDes) {
      if (engine::Entity* e = ThrowObj.Get()) engine::Destroy(e);
    } else {
      ThrowCycle();
    }
  });
  m_Tween = throwing;
}

void ItemThrow::BalloonCycle() {
  if (!ThrowObj) return;
  Reset();
  engine::Sequence rising = tween::NewSequence(this);
  rising.AppendInterval(WaitTime);
  rising.Append(tween::MoveLocal(ThrowObj->transform(), InitPos + AddPos, TotalTime).Ease(engine::Easing::Linear));
  // No way back is tweened; Reset in the next cycle puts the balloon at its start at once.
  rising.AppendCallback([this] { BalloonCycle(); });
  m_Tween = rising;
}
