/*
 * Knocks its target about when opened: wobble, rotation, projectile, clip and event all start in
 * the same call, and only the removal of ExitDesObj waits. Each part is optional and is skipped
 * when its reference is empty.
 */
#include "shooting/levels/TargetAnimaTion.h"

#include "engine/core/World.h"
#include "shooting/levels/LevelManangr.h"

void TargetAnimaTion::OnFirstFrame() {
  Register();
  SetData();
}

void TargetAnimaTion::StartOperation(const Data& data) { SetArrowParentOrPalyEffects(data); }

void TargetAnimaTion::OnUpdate() {
  if (::Swing* s = M_Transform.Get()) s->OnPlayer();
}

void TargetAnimaTion::SetArrowParentOrPalyEffects(const Data& data) {
  OnUpdate();
  if (::RotateOne* r = rotateOne.Get()) r->Ro();
  ParentArrow(data);
  if (engine::ClipPlayer* clip = Animation.Get()) clip->Play();
  if (engine::Entity* event = EventObj.Get())
    if (LevelManangr* registry = LevelManangr::_instance()) registry->PlayAniEvent(event);
  if (ExitDesObj) {
    // The callback holds its own reference, so it removes the object chosen now even if the field
    // changes.
    engine::Ref<engine::Entity> doomed = ExitDesObj;
    After(m_DesTime, [doomed] {
      if (engine::Entity* e = doomed.Get()) engine::Destroy(e);
    });
  }
}

void TargetAnimaTion::SetArrowTran(engine::Transform* t) {
  if (t) t->SetParent(Tran.Get());
}
