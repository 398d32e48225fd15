/*
 * Breaks an object once and cleans up its pieces. Break hands the work to the ShatterTool, the
 * pieces come back through the PostSplit message, and a timer parks them. ResetToCanBreak makes
 * the object usable again. The player's skill event reaches the same Break through ExplosionBreak.
 */
#include "shooting/levels/BreakableItem.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "foundation/AwredType.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LevelBasic.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"

BreakableItem::BreakableItem(const BreakableItem& other)
    : engine::Component(other),
      force(other.force),
      explosionPoint(other.explosionPoint),
      explosion(other.explosion),
      _SmallGo(other._SmallGo),
      isBroken(other.isBroken),
      shatterTool(other.shatterTool),
      goesWith(other.goesWith) {}

void BreakableItem::OnEnabled() {
  Player* player = Player::_instance.Get();
  // Being shown again with the same player must not add the callback twice. After a change of
  // player the new one is joined.
  if (!player || joined_.Get() == player) return;
  player->RealiseSkillEvent.Add(CallBack<>(this, &BreakableItem::ExplosionBreak));
  joined_ = player;
}

void BreakableItem::OnDestroyed() {
  if (Player* player = joined_.Get())
    player->RealiseSkillEvent.Remove(CallBack<>(this, &BreakableItem::ExplosionBreak));
  joined_ = nullptr;
}

bool BreakableItem::OnMessage(std::string_view name, const std::any& arg) {
  if (name != "PostSplit") return false;
  if (const auto* pieces = std::any_cast<std::vector<engine::Ref<engine::Entity>>>(&arg)) PostSplit(*pieces);
  return true;
}

void BreakableItem::Break() {
  if (isBroken) return;
  ShatterTool* tool = entity().GetInChildren<ShatterTool>();
  if (!tool) {
    engine::Log::Error("BreakableItem: " + entity().name() + " has no shatter component to break");
    return;
  }
  // Set before the tool runs, so a Break called again from inside it returns at once.
  isBroken = true;
  shatterTool = tool;
  tool->AddForceToNewObjs();
  ShowGoesWith(false);
  const std::string& tag = tool->entity().tag();
  if (tag == "Diamond") {
    if (GameManager* manager = GameManager::instance.Get()) manager->AddAward(GamEnum::AwredType::Diamond, 1, 1);
    EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset);
  } else if (tag == "Bullet") {
    SaveDataCom& save = SaveDataCom::Instance();
    // At INT_MAX the count stays put instead of overflowing.
    if (save.ShootingBullet < INT_MAX) ++save.ShootingBullet;
  }
}

void BreakableItem::ExplosionBreak() {
  if (!entity().activeInHierarchy()) return;
  if (const LevelBasic* wave = entity().GetInParents<LevelBasic>()) {
    const WaveMananger* registry = WaveMananger::Get();
    if (!registry || registry->GetCurentLevelBasic(0) != wave) return;
  }
  Break();
}

void BreakableItem::ResetToCanBreak() {
  isBroken = false;
  ShowGoesWith(true);
  // The old timer must go before the next break. Broken at 0 s, reset at 1 s and broken again at
  // 1.5 s, the new pieces would otherwise be parked at 3 s, after half their time.
  StopRoutines(kParkRoutine);
  SmallObjStopMoving();
}

void BreakableItem::ShowGoesWith(bool shown) {
  for (const auto& ref : goesWith)
    if (engine::Entity* part = ref.Get()) part->SetActive(shown);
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
    // The body is removed before the move, so physics cannot carry the parked piece away.
    if (auto* body = piece->Get<engine::physics::RigidBody>()) engine::DestroyNow(body);
    piece->transform().SetPosition(kParkPosition);
    piece->transform().SetEulerAngles(kParkEuler);
  }
  // Forgetting the list makes a second call do nothing until the next PostSplit.
  _SmallGo.reset();
}
