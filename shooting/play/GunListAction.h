#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

// The sniper prototype's gun list panel: shown at once, hidden after its closing animation.
class GunListAction : public engine::Component {
 public:
  GunListAction() = default;
  GunListAction(const GunListAction&) = default;
  void OpenGunList();
  void CloseGunList();

  engine::Ref<engine::Animator> gunListPanelAnim;
  float delayTime = 0.5f;
};
