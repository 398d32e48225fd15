/*
 * Starts the scene's swingers one after another. Swingers add themselves through _instacne when
 * they are created, so the conductor has to exist by then. From the first frame on, StartBounsMove
 * starts one swinger, and its timer calls it again for the next.
 */
#include "shooting/levels/BounceMananager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "shooting/levels/BounceRotate.h"
#include "shooting/levels/TweenMananger.h"

engine::Ref<BounceMananager> BounceMananager::_instacne;

void BounceMananager::OnCreate() { _instacne = this; }

void BounceMananager::OnDestroyed() {
  // Cleared only if it still points here, so a conductor that has since taken the place keeps it.
  if (_instacne.Get() == this) _instacne = nullptr;
  TweenStateBasic::OnDestroyed();
}

void BounceMananager::AddBounceTween(::BounceRotate* swinger) {
  for (engine::Ref<::BounceRotate>& slot : tweens) {
    if (!slot) {
      slot = swinger;
      return;
    }
  }
}

void BounceMananager::OnFirstFrame() {
  StartBounsMove();
  TweenMananger::AddTwensEvent(this);
}

void BounceMananager::StartBounsMove() {
  if (tweens.empty()) {
    engine::Log::Error("BounceMananager: " + entity().Path() + " has no swingers");
    return;
  }
  if (index < 0 || index >= static_cast<int>(tweens.size())) index = 0;
  BounceRotate = tweens[static_cast<size_t>(index)];
  // An empty slot keeps its turn without a swing.
  if (::BounceRotate* swinger = BounceRotate.Get()) swinger->StartBouns();
  // The tween serves as a timer: time runs linearly up to BounceperiodTime, then the index moves
  // on and wraps. With 2 slots and a period of 3 s, each swinger starts every 6 s.
  m_Tween = engine::tween::To(
                this, [this] { return time; }, [this](const float& v) { time = v; }, BounceperiodTime, BounceperiodTime)
                .Ease(engine::Easing::Linear)
                .WhenDone([this] {
                  time = 0;
                  if (++index >= static_cast<int>(tweens.size())) index = 0;
                  StartBounsMove();
                });
}
