#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

// A short-lived word of praise (and an optional number): after 1 s of game time the word fades
// out in 0.3 s, then the object destroys itself and tells the shooting bus (EncourageDestroy).
class EncourageLanguage : public engine::Component {
 public:
  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.3f;

  engine::Ref<engine::ui::Text> encourageLang;
  engine::Ref<engine::ui::Text> encourageScore;

  EncourageLanguage() = default;
  EncourageLanguage(const EncourageLanguage&) = default;

  void OnFirstFrame() override;

 private:
  engine::Routine FadeAway();
  bool ended_ = false;
};
