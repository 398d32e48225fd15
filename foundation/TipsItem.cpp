/*
 * Plays a toast as one tween sequence on its own object. MoveAnimator fills in the text, resets
 * position and scale, activates the object and queues the steps; the sequence's end callback
 * destroys the object, so an instance serves for one showing.
 */
#include "foundation/TipsItem.h"

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/PanelManager.h"
#include "engine/core/Wiring.h"

// The timeline is not copied, so a clone starts with an empty one.
TipsItem::TipsItem(const TipsItem& other)
    : engine::Component(other), tipsText(other.tipsText), tipsOutLint(other.tipsOutLint), selfRect(other.selfRect) {}

void TipsItem::MoveAnimator(const std::string& content, const engine::Color& /*useColor*/) {
  PanelManager* panels = PanelManager::Instance();
  if (engine::ui::Text* text = tipsText.Get()) text->SetText(panels ? panels->GetStrLanguage(content) : content);
  engine::ui::UiTransform* rect = selfRect.Get();
  if (!rect) rect = dynamic_cast<engine::ui::UiTransform*>(&transform());
  if (rect) rect->SetAnchoredPosition({0, 0});
  transform().SetLocalScale(engine::Vector3(0));
  entity().SetActive(true);

  engine::Sequence seq = engine::tween::NewSequence(this);
  seq.Append(engine::tween::Scale(transform(), 1.0f, kPopSeconds));
  // The scale is already 1 here, so this step only fills the hold time.
  seq.Append(engine::tween::Scale(transform(), 1.0f, kHoldSeconds));
  if (rect) {
    seq.Append(engine::tween::AnchorPosY(*rect, static_cast<float>(engine::Screen::height()) * 0.5f, kRiseSeconds));
  } else {
    seq.AppendInterval(kRiseSeconds);
  }
  // The fades run alongside the rise: they start at 0.8 s and end at 1.3 s, while the object lives
  // until 2.3 s.
  if (engine::ui::Outline* outline = tipsOutLint.Get()) seq.Join(engine::tween::OutlineFade(*outline, 0, kFadeSeconds));
  if (engine::ui::Text* text = tipsText.Get()) seq.Join(engine::tween::GraphicFade(*text, 0, kFadeSeconds));
  // The callback holds a Ref, not a raw pointer, and does nothing if the object is already gone.
  engine::Ref<engine::Entity> self = &entity();
  seq.WhenDone([self] {
    if (self) engine::Destroy(self.Get());
  });
  timeline_ = seq;
}

void TipsItem::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("tipsText", tipsText);
  wiring.Need("tipsOutLint", tipsOutLint);
  wiring.Need("selfRect", selfRect);
}
