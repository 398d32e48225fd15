/*
 * Follows a curve in two halves: a tween runs index through the stored samples, and FixedStep
 * places moveTarget at the sample that index names. Sample has to have filled vecList before the
 * first frame, which otherwise logs an error and starts no pass.
 */
#include "shooting/levels/BezierCurve.h"

#include <algorithm>
#include <array>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/TweenMananger.h"

// Needs eight set control points in moveTran and does not check them itself; Sample does so before
// calling.
engine::Vector3 BezierCurve::PointAt(float t) const {
  std::array<engine::Vector3, kControlPoints> p{};
  for (int i = 0; i < kControlPoints; ++i) p[static_cast<size_t>(i)] = moveTran[static_cast<size_t>(i)]->position();
  // De Casteljau: repeated linear interpolation down to one point.
  for (int n = kControlPoints - 1; n > 0; --n)
    for (int i = 0; i < n; ++i)
      p[static_cast<size_t>(i)] += (p[static_cast<size_t>(i) + 1] - p[static_cast<size_t>(i)]) * t;
  return p[0];
}

void BezierCurve::Sample() {
  vecList.clear();
  if (moveTran.size() < kControlPoints ||
      std::any_of(moveTran.begin(), moveTran.begin() + kControlPoints, [](const auto& t) { return !t; })) {
    engine::Log::Error("BezierCurve: " + entity().Path() + " needs eight control points");
    return;
  }
  // Kept in the space of this object's parent, so a template placed anywhere follows its curve
  // where it stands (for an object at the root that space is the world).
  const engine::Transform* parent = transform().parent();
  // The end is left out: a coefficient of 0.5 gives 50 samples, t = 0 to 0.49, and 1 stops at
  // 0.99.
  const float end = 100 * currcoefficient;
  for (int c = 0; static_cast<float>(c) < end; ++c) {
    const engine::Vector3 point = PointAt(static_cast<float>(c) / 100.0f);
    vecList.push_back(parent ? parent->InverseTransformPoint(point) : point);
  }
}

void BezierCurve::OnFirstFrame() {
  if (vecList.size() < 2) {
    engine::Log::Error("BezierCurve: " + entity().Path() + " has a curve of fewer than two samples; not followed");
    return;
  }
  transform().SetLocalPosition(vecList[1]);
  index = 0;
  count = static_cast<int>(vecList.size()) - 1;
  Pass();
  TweenMananger::AddTwensEvent(this);
}

// Runs index from its present value to count. With 100 samples the first pass goes from 0 to 99;
// in the back-and-forth mode the next goes from 99 to 0, each pass starting its successor when
// done.
void BezierCurve::Pass() {
  m_Tween = engine::tween::To(
                this, [this] { return index; }, [this](const int& v) { index = v; }, count, moveTime)
                .Ease(Ease)
                .WhenDone([this] {
                  if (m_LoopMode == GamEnum::LoopMode::ClockwiseOrAnticlockwise) {
                    const int last = static_cast<int>(vecList.size()) - 1;
                    count = index == last ? 0 : last;
                    Pass();
                  } else {
                    engine::Destroy(&entity());
                  }
                });
}

void BezierCurve::FixedStep() {
  engine::Transform* target = moveTarget.Get();
  if (!target || vecList.size() < 2) return;
  // The clamp keeps an index outside the samples from reading beyond the list.
  const engine::Vector3& point =
      vecList[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(vecList.size()) - 1))];
  // The parent is read at each step, so the path moves along with a moving parent.
  const engine::Transform* parent = transform().parent();
  target->SetPosition(parent ? parent->TransformPoint(point) : point);
}
