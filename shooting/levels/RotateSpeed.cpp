/*
 * Turns an object through a list of timed segments, once. Each segment is a linear tween of Ro
 * from 0 to its length; the setter turns each advance of that timer into a step of the angle, and
 * the completion runs the pause and then the next segment. The angle is carried across segments,
 * so each one continues from the pose the last one left.
 */
#include "shooting/levels/RotateSpeed.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

void RotateSpeed::OnFirstFrame() {
  m_Tween = Delay(waitTime).WhenDone([this] {
    TweenMananger::AddTwensEvent(this);
    StartRotate();
  });
}

void RotateSpeed::StartRotate() {
  // Reached with an index past the end once the list has been played; only an empty list is
  // logged.
  if (index < 0 || index >= static_cast<int>(rotateDatas.size())) {
    if (rotateDatas.empty()) engine::Log::Error("RotateSpeed: " + entity().Path() + " has no segments");
    return;
  }
  const M_RotateData d = rotateDatas[static_cast<size_t>(index)];
  // The tween starts from Ro and the setter measures from it, so each segment must begin at 0.
  Ro = 0;
  m_Tween = engine::tween::To(
                this, [this] { return Ro; },
                [this, d](const float& v) {
                  // Taken before Ro is overwritten: from 0.50 to 0.52 the segment has played 0.02
                  // s, which at Speed 90 is 1.8 degrees.
                  const float played = v - Ro;
                  Ro = v;
                  Step(d, played);
                },
                d.time, d.time)
                .Ease(engine::Easing::Linear)
                .WhenDone([this, d] {
                  m_Tween = Delay(d.Stoptime).WhenDone([this] {
                    // After the last segment the index stays equal to the list size, so a further
                    // StartRotate does nothing.
                    if (++index < static_cast<int>(rotateDatas.size()))
                      StartRotate();
                    else
                      m_Tween.Kill();
                  });
                });
}

// The timer's own advance stands for the frame time, so the wave's slow-down slows the turn too.
void RotateSpeed::Step(const M_RotateData& d, float played) {
  float step = d.Speed * played;
  // The factor falls in a straight line with Ro: in a 2 s segment it is 1 at the start, 0.75 after
  // 1 s and 0.5 at the end. The check on d.time avoids dividing by zero.
  if (d.Ease && d.time > 0) step *= 1 - Ro * 0.5f / d.time;
  angle += step;
  transform().SetLocalEulerAngles(GamEnum::SingleAxis(M_Rotate, angle));
}

// A combined mask leaves Ro as it was.
void RotateSpeed::SetRo() { Ro = GamEnum::QuaternionPart(M_Rotate, transform().localRotation(), Ro); }
