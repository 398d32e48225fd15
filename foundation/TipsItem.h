#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"

// One toast: a copy of the toast template that pops up, holds, then rises and fades, and
// destroys itself (0.3 + 0.5 + 1.5 s of game time).
class TipsItem : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kRiseSeconds = 1.5f;

  TipsItem() = default;
  TipsItem(const TipsItem& other);

  engine::Ref<engine::ui::Text> tipsText;
  engine::Ref<engine::ui::Outline> tipsOutLint;
  engine::Ref<engine::ui::UiTransform> selfRect;

  // Shows the localised text of `content` (a text that is no key shows unchanged) and runs the
  // toast's timeline. The colour is ignored: the toast keeps its template's colour.
  void MoveAnimator(const std::string& content, const engine::Color& useColor);

  // The running timeline (empty once done).
  const engine::Sequence& timeline() const { return timeline_; }

 private:
  engine::Sequence timeline_;
};
