/*
 * Both parts are looked up through their Refs on each call, and an empty one is simply skipped.
 */
#include "merge/AirDrop.h"

#include "engine/core/Entity.h"

void AirDrop::Reset() {
  for (engine::ui::UiTransform* part : {parachute.Get(), box.Get()}) {
    if (!part) continue;
    part->entity().SetActive(false);
    part->SetAnchoredPosition({0, 0});
  }
}

void AirDrop::TrunOnParachute() {
  if (engine::ui::UiTransform* p = parachute.Get()) p->entity().SetActive(true);
}
