#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"

class TiliManager;

// The notice banner: it slides down by 237 units with its sound and back up 3 s later. Only the
// first banner of the app's life is kept across scenes; later ones remove themselves, and
// `instance` then points at the kept one again, so the notice still shows after a scene change.
class NotifiManager : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  static constexpr float kDrop = 237.0f;
  static constexpr float kSlideSeconds = 1.0f;
  static constexpr float kShownSeconds = 3.0f;
  static constexpr const char* kBackgroundName = "notifibg_img";

  static inline engine::Ref<NotifiManager> instance;
  engine::Ref<engine::Transform> notifi;
  // The slide's shape over its time (0..1 to 0..1); linear when it has no keys.
  engine::EaseCurve curve;
  engine::Ref<engine::AudioSource> audio;
  static inline bool setup = false;
  engine::Ref<TiliManager> tiliManager;
  float sPos = 0;

  NotifiManager() = default;
  NotifiManager(const NotifiManager&) = default;

  void OnCreate() override;
  void OnFirstFrame() override;
  void Update() override;
  void OnDestroyed() override;

  void ShowNotice();
  void HideNotice();
  void MoveNotice(float time, float target);

 private:
  static inline engine::Ref<NotifiManager> kept_;
  bool wasPressed_ = false;
};
