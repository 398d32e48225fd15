#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "shooting/levels/LoopMode.h"
#include "shooting/levels/TweenStateBasic.h"

// Moves an object along a stored Bezier curve of eight control points: one pass then the end of
// the object (Clockwise), or back and forth for ever. The curve is sampled ahead of play and kept
// with the template.
class BezierCurve : public TweenStateBasic {
 public:
  static constexpr int kControlPoints = 8;

  // Sample again when the curve is drawn for the designer.
  bool IsReset = false;
  // Fraction of the curve sampled.
  float currcoefficient = 1;
  std::vector<engine::Ref<engine::Transform>> moveTran;
  // Seconds for one pass.
  float moveTime = 0;
  engine::Easing Ease = engine::Easing::Linear;
  GamEnum::LoopMode m_LoopMode = GamEnum::LoopMode::Clockwise;
  // The object moved.
  engine::Ref<engine::Transform> moveTarget;
  // The sampled curve, in the space of this object's parent (the world for a root object).
  std::vector<engine::Vector3> vecList;
  int index = 0;
  // The sample the running pass goes to.
  int count = 0;

  // The point at t of the degree-7 curve through the control points' world positions.
  engine::Vector3 PointAt(float t) const;
  // Fills `vecList`: t = 0, 0.01, ... while below currcoefficient (100 samples by default).
  // Nothing (logged) without all eight control points.
  void Sample();

  // A curve of fewer than two samples is not followed (logged).
  void OnFirstFrame() override;
  void FixedStep() override;

 private:
  void Pass();
};
