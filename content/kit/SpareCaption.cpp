/*
 * Shows the spare caption when no other is active, and calls SetActive only when its state must
 * change.
 */
#include "content/kit/SpareCaption.h"

void SpareCaption::AfterUpdate() {
  engine::Entity* spare = caption.Get();
  if (!spare) return;
  bool named = false;
  for (const engine::Ref<engine::Entity>& other : others)
    if (const engine::Entity* e = other.Get(); e && e->activeSelf()) named = true;
  if (spare->activeSelf() == named) spare->SetActive(!named);
}
