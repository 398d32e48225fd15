/*
 * Slides the notice banner by tweening its local y and settles which banner object outlives its
 * scene. Showing, hiding and tapping all go through MoveNotice, with targets measured from the
 * resting height that OnFirstFrame stores in `sPos`. The static `setup` and `kept_` are shared by
 * all banners: a new one takes `instance` in OnCreate, and a surplus one hands it back in its
 * first frame.
 */
#include "foundation/NotifiManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Wiring.h"

void NotifiManager::OnCreate() {
  instance = this;
  audio = entity().Get<engine::AudioSource>();
}

void NotifiManager::OnFirstFrame() {
  if (notifi) sPos = notifi->localPosition().y;
  if (!setup || !kept_) {  // a kept banner that is gone keeps nothing
    if (transform().parent())
      engine::Log::Warning("NotifiManager: only a root object survives scene changes; " + entity().name() +
                           " has a parent");
    else
      engine::KeepAcrossScenes(&entity());
    setup = true;
    kept_ = this;
  } else {
    if (instance.Get() == this && kept_) instance = kept_;
    engine::Destroy(&entity());
  }
}

void NotifiManager::Update() {
  // A tap on the banner's background sends it back early.
  const bool pressed = engine::Input::pointerPressed();
  // Only the frame in which the press begins counts, so a held pointer does not restart the slide.
  const bool wentDown = pressed && !wasPressed_;
  wasPressed_ = pressed;
  if (!wentDown) return;
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (!events) return;
  auto hits = events->RaycastAll(engine::Input::pointerPosition());
  if (!hits.empty() && hits.front().entity && hits.front().entity->name() == kBackgroundName)
    MoveNotice(kSlideSeconds, sPos);
}

void NotifiManager::OnDestroyed() {
  // The kept banner goes only when the app's world ends; the next world may keep a new one.
  if (kept_.Get() == this) {
    setup = false;
    kept_ = nullptr;
  }
  // Falls back to the kept banner, or to null when the kept one is what just went.
  if (instance.Get() == this) instance = kept_;
}

void NotifiManager::ShowNotice() {
  MoveNotice(kSlideSeconds, sPos - kDrop);
  if (audio) audio->Play();
  // Counted from the start of the slide: 1 s moving, then 2 s at rest.
  After(kShownSeconds, [this] { HideNotice(); });
}

void NotifiManager::HideNotice() { MoveNotice(kSlideSeconds, sPos); }

void NotifiManager::MoveNotice(float time, float target) {
  engine::Transform* banner = notifi.Get();
  if (!banner) return;
  // Starts from the present height, so a slide begun midway does not jump. With `sPos` 300,
  // showing aims at 63, and linear progress 0.5 gives 181.5.
  const float start = banner->localPosition().y;
  engine::Ref<engine::Transform> moved = banner;
  engine::Tween slide = engine::tween::To(
      this, [] { return 0.0f; },
      [moved, start, target](const float& t) {
        if (engine::Transform* b = moved.Get()) b->SetLocalPosition({0.0f, start + (target - start) * t, 0.0f});
      },
      1.0f, time);
  if (curve.empty())
    slide.Ease(engine::Easing::Linear);
  else
    slide.Ease(curve);
}

void NotifiManager::ListWiring(engine::Wiring& wiring) const {
  wiring.Need("notifi", notifi);
}
