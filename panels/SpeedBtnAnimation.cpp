/*
 * Swings the needle through an endless cycle of five tweens. The first frame starts step 1, and
 * the end of each tween starts the next, so `tween_` holds the one link of the chain that is
 * running, and killing it on destruction ends the swing.
 */
#include "panels/SpeedBtnAnimation.h"

#include "engine/core/Wiring.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr int kFlutters = 10;
}  // namespace

SpeedBtnAnimation::SpeedBtnAnimation(const SpeedBtnAnimation& other)
    : engine::Component(other), zhizhenRect(other.zhizhenRect), buffParticle(other.buffParticle) {}

void SpeedBtnAnimation::OnFirstFrame() {
  selfRect = dynamic_cast<engine::ui::UiTransform*>(&transform());
  Step(1);
}

void SpeedBtnAnimation::OnDestroyed() { tween_.Kill(false); }

void SpeedBtnAnimation::OpenBuffLight(bool open) {
  if (engine::Entity* e = buffParticle.Get()) e->SetActive(open);
}

void SpeedBtnAnimation::Step(int step) {
  engine::ui::UiTransform* needle = zhizhenRect.Get();
  // Leaving here starts no tween, and so no later step either: the swing stays stopped.
  if (!needle) return;
  step_ = step;
  switch (step) {
    case 1:
      tween_ = engine::tween::RotateLocal(*needle, {0, 0, -88}, 0.3f);
      break;
    case 2:
      tween_ = engine::tween::Rotate(*needle, {0, 0, -75}, 0.1f).Loop(kFlutters, engine::LoopType::Restart);
      // Restart goes back to the starting angle for each pass of 0.1 s, which makes the flutter.
      break;
    case 3:
      tween_ = engine::tween::RotateLocal(*needle, {0, 0, -75}, 1.0f);
      break;
    case 4:
      tween_ = engine::tween::RotateLocal(*needle, {0, 0, 85}, 1.0f);
      break;
    default:
      // Already there: a one-second hold.
      tween_ = engine::tween::RotateLocal(*needle, {0, 0, 85}, 1.0f);
      break;
  }
  engine::Ref<SpeedBtnAnimation> self(this);
  // Step 5 leads back to 1, closing the cycle.
  const int next = step >= 5 ? 1 : step + 1;
  tween_.WhenDone([self, next] {
    if (SpeedBtnAnimation* a = self.Get()) a->Step(next);
  });
}

void SpeedBtnAnimation::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("zhizhenRect", zhizhenRect);
  wiring.Need("buffParticle", buffParticle);
}
