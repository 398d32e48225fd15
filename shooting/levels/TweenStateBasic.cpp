/*
 * Sends pause, resume and time scale to the single tween or to the list, as saveType says. A clone
 * keeps saveType but holds no tweens.
 */
#include "shooting/levels/TweenStateBasic.h"

#include "shooting/levels/TweenMananger.h"

TweenStateBasic::TweenStateBasic(const TweenStateBasic& other) : engine::Component(other), saveType(other.saveType) {}

void TweenStateBasic::StopTween() {
  if (saveType == SaveType::List) {
    for (engine::Tween& t : tweens) t.Pause();
  } else {
    m_Tween.Pause();
  }
}

void TweenStateBasic::TweenPaly() {
  if (saveType == SaveType::List) {
    for (engine::Tween& t : tweens)
      if (t) t.PlayForward();
  } else {
    m_Tween.PlayForward();
  }
}

void TweenStateBasic::ScaleTween(float value) {
  if (saveType == SaveType::List) {
    for (engine::Tween& t : tweens)
      if (t) t.TimeScale(value);
  } else if (m_Tween) {
    m_Tween.TimeScale(value);
  }
}

void TweenStateBasic::OnDestroyed() {
  // Leaves the registry first, so a pause or resume of all scripts no longer reaches this one.
  TweenMananger::DesTween(this);
  tweens.clear();
  tweens.shrink_to_fit();
}
