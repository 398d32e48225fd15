/*
 * Swaps `obj` for ExplodeEffect as soon as it is opened and parents the projectile, but keeps its
 * registry entry until DesTime has passed, when DesObj is hidden too.
 */
#include "shooting/levels/ShotExplode.h"

#include "shooting/levels/LevelManangr.h"

void ShotExplode::OnFirstFrame() {
  SetData();
  Register();
}

void ShotExplode::StartOperation(const Data& data) {
  if (engine::Entity* o = obj.Get()) o->SetActive(false);
  if (engine::Entity* effect = ExplodeEffect.Get()) effect->SetActive(true);
  SetArrowParentOrPalyEffects(data);
  After(DesTime, [this] {
    if (LevelManangr* registry = LevelManangr::instance.Get()) registry->DesEvent(registeredName_);
    if (engine::Entity* d = DesObj.Get()) d->SetActive(false);
  });
}
