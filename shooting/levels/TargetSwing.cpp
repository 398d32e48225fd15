/*
 * Plays a target's wobble as one sequence of turns picked by style. Each list ends at zero, so the
 * target comes back to rest.
 */
#include "shooting/levels/TargetSwing.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {
struct Turn {
  engine::Vector3 to;
  float seconds;
  engine::Easing ease;
};
}  // namespace

void TargetSwing::OnPlayer() {
  using E = engine::Easing;
  std::vector<Turn> steps;
  if (roType == RoType::摇晃靶子) {
    // Five turns of 0.3 s, 1.5 s in all.
    for (float x : {-3.0f, 3.0f, -3.0f, 3.0f, 0.0f}) steps.push_back({{x, 0, 0}, 0.3f, E::InOutSine});
  } else {
    const E settle = roType == RoType::圆形靶子 ? E::InOutQuad : E::OutCubic;
    // The kick is the same for both other styles and only the settling ease differs; it takes 1.7
    // s.
    steps = {{{0, 0, -8.84f}, 0.3f, E::OutExpo},
             {{0, 0, 4}, 0.4f, settle},
             {{0, 0, -3}, 0.4f, settle},
             {{0, 0, 1}, 0.3f, settle},
             {{0, 0, 0}, 0.3f, settle}};
  }
  engine::Sequence wobble = engine::tween::NewSequence(this);
  for (const Turn& s : steps) wobble.Append(engine::tween::RotateLocal(transform(), s.to, s.seconds).Ease(s.ease));
}
