/*
 * Combines group settings on demand: the Effective functions walk from an entity up to the root
 * through ForEachGroup, and nothing is cached, so a changed value counts at the next query.
 */
#include "engine/ui/UiGroup.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

void UiGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

void UiGroup::SetBlocksPointer(bool on) {
  // Only a real change marks the draw list dirty.
  if (on == blocksPointer_) return;
  blocksPointer_ = on;
  DrawList::MarkDirty();
}

void UiGroup::SetIgnoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  DrawList::MarkDirty();
}

void UiGroup::OnEnabled() { DrawList::AddGroup(this); }
void UiGroup::OnDisabled() { DrawList::RemoveGroup(this); }

namespace {
template <class Fn>
void ForEachGroup(const Entity& entity, Fn fn) {
  for (const Transform* t = &entity.transform(); t; t = t->parent()) {
    bool stop = false;
    for (UiGroup* g : t->entity().GetAll<UiGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      fn(*g);
      // The walk ends only after this entity's remaining groups have had their turn; a disabled
      // group can't end it.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

float UiGroup::EffectiveAlpha(const Entity& entity) {
  float a = 1;
  // Two nested groups at 0.5 give 0.25.
  ForEachGroup(entity, [&](const UiGroup& g) { a *= g.alpha(); });
  return a;
}

bool UiGroup::EffectiveBlocksPointer(const Entity& entity) {
  bool on = true;
  ForEachGroup(entity, [&](const UiGroup& g) { on = on && g.blocksPointer(); });
  return on;
}

bool UiGroup::EffectiveInteractable(const Entity& entity) {
  bool on = true;
  ForEachGroup(entity, [&](const UiGroup& g) { on = on && g.interactable(); });
  return on;
}

}  // namespace engine::ui
