#include "shooting/play/GunsBasic.h"

#include "engine/core/World.h"
#include "foundation/GameManager.h"

GunsBasic::GunsBasic(int resourceId, const GunPropertyData& /*data*/, engine::Entity* go, engine::Transform* tr,
                     GamEnum::eGunType tp)
    : curGunType(tp) {
  if (tr) {
    for (engine::Transform* child : std::vector<engine::Transform*>(tr->children())) engine::Destroy(&child->entity());
    if (go) _GunInstance = engine::Clone(*go, tr);
  }
  engine::Entity* model = _GunInstance.Get();
  if (!model) return;
  firePoint = model->transform().Child("FirePoint");
  GunAnimator = model->GetInChildren<engine::Animator>(true);
  const GameManager* manager = GameManager::instance.Get();
  if (!GunAnimator || !manager || !manager->gunItemsCollection) return;
  const auto& items = manager->gunItemsCollection->allGunItems;
  if (resourceId >= 0 && resourceId < static_cast<int>(items.size()))
    if (const auto& controller = items[static_cast<size_t>(resourceId)].runtimeAnimatorController)
      GunAnimator->SetController(controller);
}

std::shared_ptr<GunsBasic> GunsBasic::Create(GamEnum::eGunType tp, int resourceId, const GunPropertyData& data,
                                             engine::Entity* go, engine::Transform* tr) {
  return std::make_shared<GunsBasic>(resourceId, data, go, tr, tp);
}
