#include "shooting/levels/ObjectRotate.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "shooting/levels/TweenMananger.h"

namespace {
constexpr engine::TweenTick kPhysics = engine::TweenTick::FixedStep;
}

ObjectRotate::ObjectRotate(const ObjectRotate& other)
    : RotateBasic(other),
      StopTime(other.StopTime),
      WaitTime(other.WaitTime),
      isOpen(other.isOpen),
      AngelBeiShu(other.AngelBeiShu) {}

void ObjectRotate::OnFirstFrame() { Start(); }

void ObjectRotate::Start() {
  // A restart on a reused barrier replaces the running cycle instead of running beside it.
  m_Tween.Kill();
  if (DontToZero) SetInitRotate();
  StartRotate();
  // In the debug registry like every other mover, so the F and G keys reach the barriers too.
  TweenMananger::AddTwensEvent(this);
}

void ObjectRotate::SetInitRotate() {
  engine::GameLog::Error("123123");
  const engine::Vector3 e = transform().localEulerAngles();
  switch (M_Rotate) {
    case GamEnum::RotateType::X:
      Rotate = e.x;
      break;
    case GamEnum::RotateType::Y:
      Rotate = e.y;
      engine::GameLog::Error(std::to_string(e.y));
      break;
    case GamEnum::RotateType::Z:
      Rotate = e.z;
      break;
    default:
      GamEnum::AxisMask(M_Rotate, Rotate, vector3);
      break;
  }
}

void ObjectRotate::StartRotate() {
  time = 0;
  RoatateAngle *= AngelBeiShu;
  if (isOpen && WaitTime > 0) {
    m_Tween = Delay(WaitTime, kPhysics).WhenDone([this] { ForwardTurn(true); });
  } else {
    ForwardTurn(false);
  }
}

void ObjectRotate::ForwardTurn(bool afterDelay) {
  m_Tween = TurnTo(RoatateAngle, RotateTime, Ease, kPhysics).WhenDone([this, afterDelay] { TurnEnded(afterDelay); });
}

void ObjectRotate::TurnEnded(bool afterDelay) {
  isOpen = true;
  // A callback may add to the list: walk a copy.
  const std::vector<std::function<void()>> actions = TurnEndAction;
  for (const auto& action : actions)
    if (action) action();
  time = 0;
  const bool back = IsRotation == GamEnum::LoopMode::ClockwiseOrAnticlockwise;
  if (!back) Rotate = 0;
  // After a delayed turn the pause is scheduled even when it is zero (it ends at the next step).
  if (afterDelay || StopTime > 0) {
    m_Tween = Delay(StopTime, kPhysics).WhenDone([this, back] {
      if (back)
        ReturnTurn();
      else
        StartRotate();
    });
  } else if (back) {
    ReturnTurn();
  } else {
    StartRotate();
  }
}

void ObjectRotate::ReturnTurn() {
  const bool swings = M_Rotate == GamEnum::RotateType::Y || M_Rotate == GamEnum::RotateType::Z;
  m_Tween = TurnTo(swings ? -RoatateAngle : 0.0f, RotateTime, engine::Easing::Linear, kPhysics).WhenDone([this] {
    StartRotate();
  });
}

void ObjectRotate::Update() {
  if (engine::Input::GetKeyDown("f")) TweenMananger::StopTween();
  if (engine::Input::GetKeyDown("g")) TweenMananger::PlayTween();
}
