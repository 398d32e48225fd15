#include "shooting/levels/BreakableItem.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "foundation/EventCenter.h"
#include "foundation/AwredType.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/play/Player.h"

void BreakableItem::OnCreate() {
  if (Player* player = Player::_instance.Get()) {
    player->RealiseSkillEvent.Add(CallBack<>(this, &BreakableItem::ExplosionBreak));
    subscribed_ = true;
  }
}

void BreakableItem::OnDestroyed() {
  if (!subscribed_) return;
  if (Player* player = Player::_instance.Get())
    player->RealiseSkillEvent.Remove(CallBack<>(this, &BreakableItem::ExplosionBreak));
  subscribed_ = false;
}

bool BreakableItem::OnMessage(std::string_view name, const std::any& arg) {
  if (name != "PostSplit") return false;
  if (const auto* pieces = std::any_cast<std::vector<engine::Ref<engine::Entity>>>(&arg)) PostSplit(*pieces);
  return true;
}

void BreakableItem::Break() {
  if (isBroken) return;
  isBroken = true;
  shatterTool = entity().GetInChildren<ShatterTool>();
  ShatterTool* tool = shatterTool.Get();
  if (!tool) {
    engine::Log::Error("BreakableItem: " + entity().name() + " has no shatter component to break");
    return;
  }
  tool->AddForceToNewObjs();
  const std::string& tag = tool->entity().tag();
  if (tag == "Diamond") {
    if (GameManager* manager = GameManager::instance.Get()) manager->AddAward(GamEnum::AwredType::Diamond, 1, 1);
    EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset);
  } else if (tag == "Bullet") {
    SaveDataCom& save = SaveDataCom::Instance();
    if (save.ShootingBullet < INT_MAX) ++save.ShootingBullet;
  }
}

void BreakableItem::ExplosionBreak() { Break(); }

void BreakableItem::ResetToCanBreak() {
  isBroken = false;
  StopRoutines(kParkRoutine);
  SmallObjStopMoving();
}

void BreakableItem::PostSplit(const std::vector<engine::Ref<engine::Entity>>& breakers) {
  _SmallGo = breakers;
  StartRoutine(kParkRoutine, [this]() -> engine::Routine {
    co_await engine::Wait::Seconds(kParkSeconds);
    SmallObjStopMoving();
  });
}

void BreakableItem::SmallObjStopMoving() {
  if (!_SmallGo) return;
  for (const auto& ref : *_SmallGo) {
    engine::Entity* piece = ref.Get();
    if (!piece) continue;
    if (auto* body = piece->Get<engine::physics::RigidBody>()) engine::DestroyNow(body);
    piece->transform().SetPosition(kParkPosition);
    piece->transform().SetEulerAngles(kParkEuler);
  }
  _SmallGo.reset();
}
