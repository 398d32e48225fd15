/*
 * Shows the gun list panel by activating its entity; closing fires the panel's trigger and starts
 * a routine that waits, finally for delayTime, before it deactivates the entity.
 */
#include "shooting/play/GunListAction.h"

#include "engine/core/Entity.h"

void GunListAction::OpenGunList() { entity().SetActive(true); }

void GunListAction::CloseGunList() {
  if (engine::Animator* anim = gunListPanelAnim.Get()) anim->SetTrigger("CloseGunList");
  StartRoutine([this]() -> engine::Routine {
    for (engine::Animator* anim = gunListPanelAnim.Get(); anim && anim->normalizedTime() >= 1;
         anim = gunListPanelAnim.Get())
      co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(delayTime);
    entity().SetActive(false);
  });
}
