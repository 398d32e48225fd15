/*
 * Turns one listed transform per call; the index moves on when the turn completes, so the
 * following call takes the next entry.
 */
#include "shooting/levels/RotateOne.h"

#include <memory>

#include "engine/tween/Tweens.h"

void RotateOne::Ro() {
  if (index < 0 || index >= static_cast<int>(transforms.size())) return;
  engine::Ref<engine::Transform> target = transforms[static_cast<size_t>(index)];
  if (!target) {
    // An empty slot uses up the call without turning anything.
    ++index;
    return;
  }
  // Shared by the tween's callbacks, because the value must outlive this call.
  auto value = std::make_shared<float>(target->localEulerAngles().x);
  const GamEnum::RotateType axis = RotateType;
  engine::tween::To(
      this, [value] { return *value; }, [value](const float& v) { *value = v; }, m_ro, time)
      .Ease(engine::Easing::OutQuad)
      .WhenUpdated([value, target, axis] {
        // The transform may be destroyed during the turn; writing then stops, but the index still
        // advances at completion.
        if (engine::Transform* t = target.Get()) t->SetLocalEulerAngles(GamEnum::SingleAxis(axis, *value));
      })
      .WhenDone([this] { ++index; });
}
