#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

// On each gun model of the gun selection carousels: a tap on the slot's button fires the model
// (sound, animation, muzzle effect) while the carousel lets it, and the model turns black while
// its gun is locked. Its own colours are taken once, before any colour change.
class GunsPlayAnimator : public engine::Component {
 public:
  std::map<std::string, engine::Color> allColors;
  std::vector<engine::Ref<engine::Renderer>> allRenderer;
  engine::Ref<engine::ui::Button> iconBtn;
  engine::Ref<engine::Animator> selfAnimator;
  engine::Ref<engine::AudioSource> selfAudio;
  bool canClick = false;
  engine::Ref<engine::Entity> particles;
  bool isInit = false;

  GunsPlayAnimator() = default;
  // A copy sets itself up again on its own model.
  GunsPlayAnimator(const GunsPlayAnimator& other);

  void OnEnabled() override;
  void OnDestroyed() override;

  void PlayGunsAnim();
  void ChangeColorToBlack();
  void ChangeColorToNormal();

 private:
  void Init();
  int clickId_ = 0;
};
