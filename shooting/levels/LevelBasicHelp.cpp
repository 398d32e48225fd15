/*
 * Shows a wave's barrier on prepare and its target on activation, outlining both in black. Prepare
 * also reports the target to the wave registry.
 */
#include "shooting/levels/LevelBasicHelp.h"

#include "engine/render/OutlineHighlighter.h"
#include "shooting/levels/WaveMananger.h"

namespace {
void OutlineAll(engine::Entity& root) {
  for (engine::OutlineHighlighter* o : root.GetAllInChildren<engine::OutlineHighlighter>(true))
    o->ConstantOn(engine::Color::Black());
}
}  // namespace

void LevelBasicHelp::OnPrepare() {
  engine::Transform* barrier = Barrier.Get();
  if (barrier) barrier->entity().SetActive(true);
  // Runs without a barrier too, and passes null when the wave has no ShootTarget.
  if (WaveMananger* registry = WaveMananger::Get()) registry->SetCurrentTarget(ShootTarget.Get(), LineInArena);
  if (barrier) OutlineAll(barrier->entity());
}

void LevelBasicHelp::OnActive() {
  engine::Transform* target = Target.Get();
  if (!target) return;
  target->entity().SetActive(true);
  if (!engine::OutlineHighlighter::AnyOccluderIn(target->entity())) OutlineAll(target->entity());
}
