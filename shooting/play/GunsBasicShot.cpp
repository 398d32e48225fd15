// The ray shot of every gun: what the ray through the screen centre hits, and the result of the
// shot for the level type.
#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/AudioType.h"
#include "foundation/AwredType.h"
#include "foundation/ComAudio.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/GunsBasic.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"
#include "shooting/play/SubmachineGuns.h"

namespace {
using engine::physics::Physics;
using engine::physics::RayHit;

GamEnum::eLevelType LevelType() {
  const GameManager* manager = GameManager::instance.Get();
  // Without a game manager the shot follows the normal level's rules.
  return manager ? manager->LevelType : GamEnum::eLevelType::Normal;
}

void Award(int n) {
  if (GameManager* manager = GameManager::instance.Get()) manager->AddAward(GamEnum::AwredType::Score, 0, n);
}

GunsBasic::ShotHit Filed(const RayHit& hit) {
  return {engine::Ref<engine::Entity>(hit.entity), hit.tag, hit.point, hit.distance};
}

// The search goes up through the parents, so a collider on a child part finds the target it
// belongs to.
BossTarget* TargetOf(const RayHit& hit) { return hit.entity ? hit.entity->GetInParents<BossTarget>() : nullptr; }

bool IsBomb(const BossTarget* target) { return target && target->isBomb; }

// The ray through the screen centre in whole pixels (an odd size rounds down).
std::optional<engine::Ray> CentreRay() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  const int x = engine::Screen::width() / 2;
  const int y = engine::Screen::height() / 2;
  return camera->ScreenPointToRay(engine::Vector2(static_cast<float>(x), static_cast<float>(y)));
}
// The double zone of `target` on the last press's own ray: the aim at the centre picks what the
// shot hits, a tap on the bullseye of the target it hits makes it a bullseye shot.
std::optional<RayHit> TapOnBullseye(const BossTarget& target) {
  const Player* player = Player::_instance.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!player || !player->tapPoint || !camera) return std::nullopt;
  for (const RayHit& hit : Physics::RayAll(camera->ScreenPointToRay(*player->tapPoint), GunsBasic::kRayDistance))
    if (hit.tag == "Double" && TargetOf(hit) == &target) return hit;
  return std::nullopt;
}
}  // namespace

// Clears the last shot's state, files the hits and hands the outcome to ShootResult. A barrier on
// the ray overrides what was hit before it: with a target at 10 and a barrier at 12, isShootTarget
// is set and then cleared, and isDeath decides the shot. Hits beyond the barrier are not filed.
// Arena levels take their own path with a single hit and do not send ShootSmallLevel.
void GunsBasic::RaysHint() {
  _ArenaScore = 0;
  isDeath = isShootBullet = isShootDiamond = isShootDouble = isShootTarget = isShootBoss = false;
  hintsInfo.clear();
  hits.clear();
  _hit.reset();
  BossTarget* target = nullptr;
  const std::optional<engine::Ray> ray = CentreRay();
  if (LevelType() == GamEnum::eLevelType::Arena) {
    if (ray) ArenaRay(*ray, target);
    ShootResult(target);
    return;
  }
  // Sorted by distance, so a shot reads the same every time.
  const std::vector<RayHit> found = ray ? Physics::RayAll(*ray, kRayDistance) : std::vector<RayHit>{};
  for (const RayHit& hit : found) {
    const std::string& tag = hit.tag;
    if (tag == "Bullet") {
      isShootBullet = true;
    } else if (tag == "Diamond") {
      isShootDiamond = true;
    } else if (tag == "Double") {
      isShootDouble = true;
    } else if (tag == "Barrier") {
      isDeath = true;
      isShootBoss = isShootBullet = isShootDiamond = isShootDouble = isShootTarget = false;
      bulletEndPos = hit.point;
    } else if (tag == "Target" || tag == "Boss") {
      (tag == "Target" ? isShootTarget : isShootBoss) = true;
      bulletEndPos = hit.point;
      // With several targets or bosses on the ray the last one filed sets both the bullet's end
      // and the target that takes the damage.
      target = TargetOf(hit);
    }
    hits.push_back(Filed(hit));
    hintsInfo[tag].push_back(hits.back());
    if (tag == "Barrier") break;
  }
  // Runs after the loop because it needs the final target, and because a barrier has by then
  // cleared the flags, so a tap cannot turn a barrier hit into a bullseye. The zone is filed like
  // any other hit so that the effect finds its point.
  if (target && !isShootDouble && (isShootTarget || isShootBoss)) {
    if (const std::optional<RayHit> zone = TapOnBullseye(*target)) {
      isShootDouble = true;
      hits.push_back(Filed(*zone));
      hintsInfo["Double"].push_back(hits.back());
    }
  }
  // Listeners hear this before the score, the damage or a lost life of the same shot.
  EventCenter::Broadcast<bool, bool>(EventTypeEnum::ShootSmallLevel, isDeath, isShootDouble);
  ShootResult(target);
}

void GunsBasic::ArenaRay(const engine::Ray& ray, BossTarget*& target) {
  // Only one hit is taken here, so whatever it strikes covers the targets behind it.
  const std::optional<RayHit> hit = Physics::Ray(ray, kArenaRayDistance);
  if (!hit) return;
  _hit = Filed(*hit);
  const std::string& tag = hit->tag;
  if (tag.size() == 1 && tag[0] >= '1' && tag[0] <= '5') {
    // The ring's tag is its score: tag "4" gives 4. Any other tag leaves the score at 0.
    _ArenaScore = tag[0] - '0';
    if (_ArenaScore == 5) ComboStep();
  } else if (tag == "Barrier") {
    const Player* player = Player::_instance.Get();
    // An arena barrier only reacts on screen; isDeath stays false, so it costs no life.
    if (ShootingUI* screen = player ? player->ShootUI.Get() : nullptr) screen->BarrierScale(hit->entity);
  }
  target = TargetOf(*hit);
}

void GunsBasic::ComboStep() {
  const double now = engine::Time::time();
  // From a combo of 0, ring hits at 10.0 after a long pause, then 10.8, 11.5 and 12.2 give 0, 1, 2
  // and 3. A further hit at 12.9 is clamped to 3 and repeats the last sound, and a gap above one
  // second starts again at 0.
  _Combo = now - _Last5Score > kComboSeconds ? 0 : _Combo + 1;
  _Last5Score = now;
  _Combo = std::clamp(_Combo, 0, kMaxCombo);
  if (_Combo < 1) return;
  static constexpr AudioType kSounds[] = {AudioType::double_kill, AudioType::triple_kill, AudioType::ultra_kill};
  // The early return and the clamp keep the index within 0 to 2, the three sounds of the table.
  if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(kSounds[_Combo - 1]);
  EventCenter::Broadcast<int>(EventTypeEnum::ComboKill, _Combo);
}

// Chooses one outcome in a fixed order: barrier, target or boss, arena, then a shot that struck no
// target. The barrier case, and a miss while a current target remains, return early, so they
// neither send ScereReset nor break pick-ups.
void GunsBasic::ShootResult(BossTarget* target) {
  const GamEnum::eLevelType level = LevelType();
  if (isDeath) {
    ResultOfBarrier();
    return;
  }
  if (isShootTarget || isShootBoss) {
    if (level == GamEnum::eLevelType::Normal) {
      if (isShootDouble) {
        Award(2);
        EventCenter::Broadcast(EventTypeEnum::Double);
        auto zone = hintsInfo.find("Double");
        if (_DoubleHit && zone != hintsInfo.end() && !zone->second.empty()) {
          if (GameManager* manager = GameManager::instance.Get()) ++manager->DoubleHitTime;
          EffectAt(kDoubleHitName, _DoubleHit.Get(), zone->second.front().point);
        }
      } else {
        Award(1);
        EventCenter::Broadcast(EventTypeEnum::Oneble);
      }
    } else if (level == GamEnum::eLevelType::Rally) {
      Award(1);
    }
    if (isShootBoss) {
      // Copied because the bucket is read again after the damage broadcast, whose listeners run in
      // between.
      const std::vector<ShotHit> bucket = hintsInfo["Boss"];
      ShootTargetAddScore(bucket, target, hurtValue);
      if (_BossHit && !bucket.empty()) EffectAt(kBossHitName, _BossHit.Get(), bucket.front().point);
    }
    if (isShootTarget) ShootTargetAddScore(hintsInfo["Target"], target, hurtValue);
  } else if (level == GamEnum::eLevelType::Arena) {
    if (target) {
      // The award is given before the score is raised to at least 1 for damage. A target part
      // without a ring tag thus awards 0 and deals 1, and a bomb hit on ring 4 awards 0 and deals
      // 4.
      Award(IsBomb(target) ? 0 : _ArenaScore);
      _ArenaScore = std::max(_ArenaScore, 1);
      std::vector<ShotHit> bucket;
      if (_hit) bucket.push_back(*_hit);
      ShootTargetAddScore(bucket, target, static_cast<float>(_ArenaScore));
    }
    if (!dynamic_cast<SubmachineGuns*>(this)) Reopen();
  } else {
    // In a rally a shot that misses awards the same 1 as a hit.
    if (level == GamEnum::eLevelType::Rally) Award(1);
    const WaveMananger* registry = WaveMananger::Get();
    // While a current target remains, the miss changes nothing in the wave: input is handed back
    // and the shot ends, even if it crossed a pick-up.
    if (registry && registry->GetCurrentTarget(0)) {
      Reopen();
      return;
    }
    ResultOfMiss();
  }
  EventCenter::Broadcast(EventTypeEnum::ScereReset);
  BreakPickUps();
}

void GunsBasic::ResultOfBarrier() {
  // The gun kind leaves its shooting state before the hit is shown and before the life is taken.
  OutShootState();
  const auto barrier = hintsInfo.find("Barrier");
  const engine::Vector3 at =
      barrier != hintsInfo.end() && !barrier->second.empty() ? barrier->second.front().point : bulletEndPos;
  if (engine::ParticleSystem* splash = _HitSplash.Get()) {
    splash->transform().SetPosition(at);
    splash->entity().SetActive(true);
    splash->Play(true);
  }
  if (engine::ParticleSystem* ring = _HitCircle.Get()) {
    ring->transform().SetPosition(at);
    // Switching off first makes the activation take effect again when the ring is still showing
    // from an earlier barrier.
    ring->entity().SetActive(false);
    ring->entity().SetActive(true);
    ring->Play(true);
  }
  Player* player = Player::_instance.Get();
  // A result above 0 means the player has lives left and the level goes on. Otherwise the waves
  // are stopped before GameOver is sent with false, the losing value.
  if (!player || player->SetHp(false, 1) > 0) return;
  if (WaveMananger* registry = WaveMananger::Get()) registry->StopAllWave();
  EventCenter::Broadcast<bool>(EventTypeEnum::GameOver, false);
  EventCenter::Broadcast(EventTypeEnum::SkillGas);
}

// Moves the level on once no current target is left: either the level is won, or the next wave is
// opened and the player runs on.
void GunsBasic::ResultOfMiss() {
  const GamEnum::eLevelType level = LevelType();
  WaveMananger* registry = WaveMananger::Get();
  Player* player = Player::_instance.Get();
  if (registry) registry->OnStopMove(0);
  const GameManager* manager = GameManager::instance.Get();
  const bool last = level == GamEnum::eLevelType::Normal && registry && manager && manager->WaveLevelData &&
                    registry->GetCurrentIndex(0) == static_cast<int>(manager->WaveLevelData->waveDatas.size()) + 1;
  if (last) {
    EventCenter::Broadcast<bool>(EventTypeEnum::GameOver, true);
    if (player && player->particleObjs) player->particleObjs->SetActive(true);
  } else {
    if (registry) {
      registry->OpenWave(0);
      registry->ActiveWave(0);
    }
    if (player) player->DelayRun();
  }
  EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset);
  if (!player) return;
  player->StartRunning();
  // After a shot diamond this call is left out, so input is not handed back from here.
  if (!isShootDiamond) player->HandleInput(false);
}

void GunsBasic::BreakPickUps() {
  const std::pair<const char*, bool> kinds[] = {{"Diamond", isShootDiamond}, {"Bullet", isShootBullet}};
  for (const auto& [tag, shot] : kinds) {
    if (!shot) continue;
    for (const ShotHit& hit : hintsInfo[tag])
      if (engine::Entity* e = hit.entity.Get())
        if (BreakableItem* item = e->GetInParents<BreakableItem>()) item->Break();
  }
}

// Every hit in the bucket gets its own effect, but the damage is sent once per call: two colliders
// of one target show two effects and cost it one hurtValue. An empty bucket still sends the
// damage.
void GunsBasic::ShootTargetAddScore(const std::vector<ShotHit>& bucket, BossTarget* target, float damage) {
  for (const ShotHit& hit : bucket) {
    ObjectPool* pool = ObjectPool::Instance();
    engine::Entity* eff = pool && _BulletHitEff ? pool->CreateObject(kBulletEffKey, _BulletHitEff.Get(), hit.point,
                                                                     engine::Quaternion(1, 0, 0, 0))
                                                : nullptr;
    // Without a pool or prefab only the effect is skipped; the damage below is still sent.
    if (!eff) continue;
    for (engine::ParticleSystem* ps : eff->GetAllInChildren<engine::ParticleSystem>(true)) ps->Play(true);
    pool->CollectObject(eff, kBulletEffSeconds);
  }
  EventCenter::Broadcast<float, BossTarget*>(EventTypeEnum::HurtTarget, damage, target);
  DamageToken();
}

void GunsBasic::EffectAt(const char* key, engine::Entity* prefab, const engine::Vector3& point) {
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool || !prefab) return;
  engine::Entity* eff = pool->CreateObject(key, prefab, point, engine::Quaternion(1, 0, 0, 0));
  // The effect goes back to the pool after kEffectSeconds instead of being destroyed.
  if (eff) pool->CollectObject(eff, kEffectSeconds);
}
