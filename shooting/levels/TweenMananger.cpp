/*
 * Keeps two process-wide lists, one of motion scripts and one of bare tweens, and pauses or
 * resumes both in one walk. Scripts join through AddTwensEvent and leave through DesTween when
 * destroyed. Scripts are held weakly, so an entry can outlive its script and each walk has to test
 * it.
 */
#include "shooting/levels/TweenMananger.h"

#include <algorithm>

#include "shooting/levels/TweenStateBasic.h"

std::unique_ptr<std::vector<engine::Ref<TweenStateBasic>>> TweenMananger::Tweens =
    std::make_unique<std::vector<engine::Ref<TweenStateBasic>>>();
std::unique_ptr<std::vector<engine::Tween>> TweenMananger::tweens = std::make_unique<std::vector<engine::Tween>>();

void TweenMananger::AddTwensEvent(TweenStateBasic* t) {
  if (!Tweens) Tweens = std::make_unique<std::vector<engine::Ref<TweenStateBasic>>>();
  if (!t) return;
  // A script that registers twice is still listed once, so a single DesTween is enough to remove
  // it.
  if (std::find(Tweens->begin(), Tweens->end(), t) == Tweens->end()) Tweens->emplace_back(t);
}

void TweenMananger::AddTwensEvent(const engine::Tween& t) {
  if (!tweens) tweens = std::make_unique<std::vector<engine::Tween>>();
  if (std::find(tweens->begin(), tweens->end(), t) == tweens->end()) tweens->push_back(t);
}

void TweenMananger::DesTween(TweenStateBasic* t) {
  if (!Tweens || !t) return;
  auto& list = *Tweens;
  auto it = std::find(list.begin(), list.end(), t);
  if (it != list.end()) list.erase(it);
}

void TweenMananger::StopTween() {
  if (!Tweens) return;
  // Walk by index and drop gone scripts in place, so the one after a gone script is not skipped.
  auto& list = *Tweens;
  // The index moves on only when an entry is kept; after an erase the next entry already stands at
  // i.
  for (size_t i = 0; i < list.size();) {
    if (TweenStateBasic* s = list[i].Get()) {
      s->StopTween();
      ++i;
    } else {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!tweens) return;
  auto& bare = *tweens;
  for (size_t i = 0; i < bare.size();) {
    // A tween handle that tests false has finished, so it is dropped instead of paused.
    if (bare[i]) {
      bare[i].Pause();
      ++i;
    } else {
      bare.erase(bare.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void TweenMananger::PlayTween() {
  if (!Tweens) return;
  // Copied: a resumed script may register or leave while we walk.
  const std::vector<engine::Ref<TweenStateBasic>> list = *Tweens;
  // Gone scripts are only skipped here, as this is a copy; StopTween is what clears them from the
  // real list.
  for (const auto& ref : list)
    if (TweenStateBasic* s = ref.Get()) s->TweenPaly();
  if (!tweens) return;
  auto& bare = *tweens;
  for (size_t i = 0; i < bare.size();) {
    if (bare[i]) {
      bare[i].PlayForward();
      ++i;
    } else {
      bare.erase(bare.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void TweenMananger::InstanceThis() {
  if (!Tweens) Tweens = std::make_unique<std::vector<engine::Ref<TweenStateBasic>>>();
}

void TweenMananger::RemoveAll() {
  if (Tweens) Tweens->clear();
  // Leaves the pointer null, which the other methods test for; the next AddTwensEvent for a script
  // or InstanceThis makes a new list. Bare tweens are untouched.
  Tweens.reset();
}
