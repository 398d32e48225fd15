/*
 * Finds the row's parent on the first frame, then shows one gun by hiding the whole row and
 * activating the chosen model.
 */
#include "shooting/play/ChangeGunManager.h"

#include "engine/core/Log.h"

void ChangeGunManager::OnFirstFrame() { gunsParent = transform().Child(kGunsParent); }

void ChangeGunManager::ChangeGun(engine::Entity* targetGun) {
  engine::Transform* parent = gunsParent.Get();
  // Checked before anything is hidden, so a refused gun leaves the row as it was.
  if (!parent || !targetGun || targetGun->transform().parent() != parent) {
    engine::Log::Error("ChangeGunManager: the gun to show is not one of its row");
    return;
  }
  for (engine::Transform* child : parent->children()) child->entity().SetActive(false);
  targetGun->SetActive(true);
  // Reordered after the loop, because this changes the child list the loop walks.
  targetGun->transform().SetAsFirstSibling();
}
