/*
 * Runs one routine from the first frame that waits, fades the word and then ends the object; with
 * no word to fade it ends right after the wait.
 */
#include "shooting/play/EncourageLanguage.h"

#include "engine/core/World.h"
#include "engine/tween/UiTweens.h"
#include "foundation/EventCenter.h"

void EncourageLanguage::OnFirstFrame() { StartRoutine("FadeAway", FadeAway()); }

engine::Routine EncourageLanguage::FadeAway() {
  co_await engine::Wait::Seconds(kShowSeconds);
  engine::ui::Text* word = encourageLang.Get();
  auto end = [this] {
    // Keeps a repeated call from broadcasting EncourageDestroy twice.
    if (ended_) return;
    ended_ = true;
    engine::Destroy(&entity());
    EventCenter::Broadcast(EventTypeEnum::EncourageDestroy);
  };
  if (!word) {
    end();
    co_return;
  }
  engine::tween::GraphicFade(*word, 0, kFadeSeconds).WhenDone(end);
}
