#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace motion_test {

// Frames of exactly one physics step, so frame and physics clocks agree and a timeline can be
// read at chosen seconds.
constexpr float kStep = 0.02f;

class Clock {
 public:
  // Steps whole frames up to `seconds` after the clock started (rounded to a whole frame).
  void To(double seconds) {
    const long target = std::lround(seconds / kStep);
    while (frames_ < target) {
      rt.Step(kStep);
      ++frames_;
    }
  }
  void For(double seconds) { To(now() + seconds); }
  double now() const { return static_cast<double>(frames_) * kStep; }

  engine::Runtime rt;

 private:
  long frames_ = 0;
};

// Angles compared on the circle, so 350 and -10 agree.
inline float AngleGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

inline engine::Vector3 Euler(const engine::Transform& t) { return t.localEulerAngles(); }

}  // namespace motion_test
