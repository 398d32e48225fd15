#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTransform.h"

// The needle on the speed button swings for ever: a quick dip, a flutter, a sweep across and a
// hold, each step started when the one before it ends.
class SpeedBtnAnimation : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;

  SpeedBtnAnimation() = default;
  // A copy holds the needle and effect of the template, none of the original's swing.
  SpeedBtnAnimation(const SpeedBtnAnimation& other);

  engine::Ref<engine::ui::UiTransform> selfRect;  // not read
  engine::Ref<engine::ui::UiTransform> zhizhenRect;
  engine::Ref<engine::Entity> buffParticle;

  void OnFirstFrame() override;
  void OnDestroyed() override;

  void OpenBuffLight(bool open);

  // The step of the swing now running, 1 to 5 (0 before it starts).
  int step() const { return step_; }

 private:
  void Step(int step);
  int step_ = 0;
  engine::Tween tween_;
};
