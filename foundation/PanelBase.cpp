/*
 * Gives panels their opening and closing animation and reports both to the GameManager through its
 * `OpenOtherPanel` flag. Entering grows the panel's direct children from zero, and leaving shrinks
 * them again. Both directions keep their tweens in `scaleTweens_`, so that starting one ends the
 * other.
 */
#include "foundation/PanelBase.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"

namespace {
constexpr float kScaleTime = 0.2f;

void SetPanelOpenFlag(bool open) {
  // Read without creating: the manager exists from start-up on.
  if (GameManager* gm = GameManager::instance.Get()) gm->OpenOtherPanel = open;
}
}  // namespace

// `scaleTweens_` is left out: a copied panel must not hold, and later kill, the tweens of its
// source.
PanelBase::PanelBase(const PanelBase& other)
    : engine::Component(other),
      PanelGrading(other.PanelGrading),
      color_Green(other.color_Green),
      color_Grey(other.color_Grey),
      color_Orange(other.color_Orange) {}

void PanelBase::OnEnter() {
  ToBig();
  SetPanelOpenFlag(true);
}

void PanelBase::OnPause() {}

void PanelBase::OnResume() {}

void PanelBase::OnExit() {
  ToSmall();
  SetPanelOpenFlag(false);
}

void PanelBase::ToBig() {
  // A closing still under way would go on shrinking the children and end by scaling the panel to
  // zero.
  KillScaleTweens();
  // An earlier ToSmall may have left the panel itself at zero, which would hide the growing
  // children.
  transform().SetLocalScale({1, 1, 1});
  for (engine::Transform* child : transform().children()) {
    child->SetLocalScale({0, 0, 0});
    scaleTweens_.push_back(engine::tween::Scale(*child, 1.0f, kScaleTime).Ease(engine::Easing::OutBack));
  }
}

void PanelBase::ToSmall() {
  engine::GameLog::Error("关闭的弹窗为::" + entity().name());
  KillScaleTweens();
  // The panel may be destroyed before its tweens end, so their callbacks hold a Ref.
  engine::Ref<engine::Transform> panel(&transform());
  for (engine::Transform* child : transform().children()) {
    scaleTweens_.push_back(
        engine::tween::Scale(*child, 0.0f, kScaleTime).Ease(engine::Easing::InBack).WhenDone([panel] {
          if (engine::Transform* t = panel.Get()) t->SetLocalScale({0, 0, 0});
        }));
  }
}

void PanelBase::StopPanelRoutines() {
  for (engine::Component* c : entity().GetAllInChildren<engine::Component>(true)) c->StopAllRoutines();
  CancelTimers();
}

size_t PanelBase::RunningScaleTweens() const {
  size_t running = 0;
  for (const engine::Tween& t : scaleTweens_)
    if (t.IsActive()) ++running;
  return running;
}

void PanelBase::KillScaleTweens() {
  for (engine::Tween& t : scaleTweens_) t.Kill(false);
  scaleTweens_.clear();
}

bool PanelBase::OnPanelStack() const {
  const PanelManager* panels = PanelManager::instance.Get();
  return panels && panels->IsOnStack(this);
}
