/*
 * Turns hits into lost hit points and a death into the next step of the level. Init sets the hit
 * points, LostBlood takes them away and calls Die at zero, and Die picks the ending from the level
 * type held in GameManager. The endings stop the line, break the target and open the next wave or
 * declare the win; a boss in a normal level goes through EnterFeverTime first. slowing_ and
 * fevering_ record that the shared time scale was changed, and OnDisabled relies on them to undo
 * it.
 */
#include "shooting/levels/BossTarget.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComAudio.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelBasic.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"

namespace {
int WaveCount() {
  const GameManager* manager = GameManager::instance.Get();
  return manager && manager->WaveLevelData ? static_cast<int>(manager->WaveLevelData->waveDatas.size()) : 0;
}

engine::Animator* GunAnimator() {
  const Player* player = Player::_instance.Get();
  return player && player->GunUsing ? player->GunUsing->GunAnimator.Get() : nullptr;
}

void Win() {
  EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset);
  EventCenter::Broadcast<bool>(EventTypeEnum::GameOver, true);
  if (Player* player = Player::_instance.Get())
    if (engine::Entity* effects = player->particleObjs.Get()) effects->SetActive(true);
}
}  // namespace

// The timer handle and the slow-motion and fever fields keep their defaults, so disabling a copy
// does not reset a time scale the original changed. Blood and isDie are copied, so a copy of a
// dead target stays dead until Init. A new authored field has to be added to this list by hand.
BossTarget::BossTarget(const BossTarget& other)
    : Component(other),
      _DieEff(other._DieEff),
      ParentLevelBasic(other.ParentLevelBasic),
      isBoss(other.isBoss),
      maxBlood(other.maxBlood),
      Blood(other.Blood),
      isDie(other.isDie),
      isBomb(other.isBomb),
      DestroyTime(other.DestroyTime),
      FinalBullet(other.FinalBullet),
      render(other.render),
      originalScale(other.originalScale),
      _DieAudio(other._DieAudio),
      _OriSkyColor(other._OriSkyColor) {}

void BossTarget::SetRenderObj(engine::MeshRenderer* renderer) {
  render = renderer;
  if (renderer) originalScale = renderer->transform().localScale();
}

// The factor falls from 2 towards 1 and stays at 1 from level 50 on: level 10 gives 10 x 1.8 = 18,
// level 50 gives 50, level 100 gives 100.
int BossTarget::LevelHitPoints(int shootingLevel) {
  // Every step rounds to single precision, as the tuning was made (10 gives 18, not 17).
  const float level = static_cast<float>(shootingLevel);
  const float slope = 0.02f * level;
  const float factor = std::max(1.0f, 2.0f - slope);
  const float h = level * factor;
  // The clamp keeps the value inside the range of int, since converting a larger float would be
  // undefined.
  return static_cast<int>(std::clamp(h, -2.0e9f, 2.0e9f));
}

int BossTarget::Line() const {
  const LevelBasic* wave = ParentLevelBasic.Get();
  return wave ? wave->LineInArena : 0;
}

void BossTarget::OnCreate() {
  _DieAudio = {AudioType::target_broken1, AudioType::target_broken2, AudioType::target_broken3};
}

// The handle is kept so that OnDisabled or ArenaDeath can stop the countdown before it opens a
// wave.
void BossTarget::OnEnabled() {
  if (isBomb) _AutoDestroy = StartRoutine("AutoDestroy", AutoDestroy());
}

void BossTarget::OnDisabled() {
  if (isBomb) {
    _AutoDestroy.Stop();
    _AutoDestroy = {};
  }
  // A slow motion cut short by the target going away still gives the game its speed back.
  if (slowing_) {
    slowing_ = false;
    if (engine::Animator* animator = GunAnimator()) animator->updateMode = engine::AnimatorUpdate::UnscaledTime;
    TiliManager::RequestTimeScale(1);
  }
  if (fevering_) RestoreAfterFever();
}

void BossTarget::Init(bool isboss, int hp) {
  _AutoDestroy = {};
  isDie = false;
  // This path skips the level formula and the boss setup, and leaves isBoss as it was.
  if (hp == 1) {
    maxBlood = Blood = 1;
    return;
  }
  isBoss = isboss;
  const int h = LevelHitPoints(SaveDataCom::Instance().shootingLevel);
  if (!isBoss) {
    maxBlood = Blood = static_cast<float>(h);
    return;
  }
  const GameManager* manager = GameManager::instance.Get();
  const float rate = manager && manager->Config ? manager->Config->BossHpRate : 0.0f;
  maxBlood = Blood = rate * static_cast<float>(h);
  // A rate of 0, which is also what a missing Config gives, falls back to twice the level's hit
  // points: 36 at level 10. With a rate of 3 the boss would get 54.
  if (maxBlood == 0) maxBlood = Blood = 2.0f * static_cast<float>(h);
  if (!FinalBullet)
    if (const ResourceMananger* resources = ResourceMananger::Instance())
      FinalBullet = resources->GetParticles(kFinalBullet);
  engine::Transform* glow = transform().Child(kDieEffName);
  _DieEff = glow;
}

float BossTarget::LostBlood(float lostValue) {
  // Counted before the isDie check, so hits on a boss that is already dead, as during its fever,
  // still add to HitBossTime.
  if (isBoss)
    if (GameManager* manager = GameManager::instance.Get()) ++manager->HitBossTime;
  if (isDie) {
    if (isBoss) EventCenter::Broadcast(EventTypeEnum::BossCombo);
    return 0;
  }
  // With 18 hit points a hit of 6 leaves 12 and returns about 0.67; a further hit of 12 or more
  // reaches Die and returns 0.
  Blood -= lostValue;
  if (Blood <= 0) {
    Die();
    return 0;
  }
  return Blood / maxBlood;
}

// Without a GameManager the kill is not counted and the level is treated as Normal. The Normal and
// Rally routines set isDie themselves, which is what the checks here look at.
void BossTarget::Die() {
  GameManager* manager = GameManager::instance.Get();
  if (manager) ++manager->KillNum;
  const GamEnum::eLevelType type = manager ? manager->LevelType : GamEnum::eLevelType::Normal;
  switch (type) {
    case GamEnum::eLevelType::Normal:
      if (!isDie) StartRoutine("NormalDeath", NormalDeath());
      break;
    case GamEnum::eLevelType::Rally:
      if (!isDie) StartRoutine("RallyDeath", RallyDeath());
      break;
    case GamEnum::eLevelType::Arena:
      ArenaDeath();
      break;
    default:
      break;
  }
}

// Parents are searched before children, so an item above the target wins over one below it.
void BossTarget::BreakSelf() {
  BreakableItem* item = entity().GetInParents<BreakableItem>();
  if (!item) item = entity().GetInChildren<BreakableItem>();
  if (item)
    item->Break();
  else
    engine::Log::Error("BossTarget: " + entity().name() + " has nothing to break");
}

engine::Routine BossTarget::GoOnAfterKill(int line) {
  WaveMananger* registry = WaveMananger::Get();
  // The win is an exact match of the line's index with the wave count plus one: with 5 waves,
  // index 6 ends the level. Without a registry there is no win and no new wave, but the player
  // still runs on.
  if (registry && registry->GetCurrentIndex(line) == WaveCount() + 1) {
    Win();
    co_return;
  }
  if (registry) {
    registry->OpenWave(line);
    registry->ActiveWave(line);
  }
  EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset);
  co_await engine::Wait::Seconds(kRunDelaySeconds);
  if (Player* player = Player::_instance.Get()) player->PlayerRun();
}

engine::Routine BossTarget::NormalDeath() {
  isDie = true;
  const int line = Line();
  if (WaveMananger* registry = WaveMananger::Get()) registry->OnStopMove(line);
  // The boss is not broken here. OutFeverTime does that later and then calls GoOnAfterKill, so
  // calling either on this path would do it twice.
  if (isBoss) {
    EnterFeverTime();
    co_return;
  }
  const GameManager* manager = GameManager::instance.Get();
  const Player* player = Player::_instance.Get();
  const bool lowEffect = manager && manager->isLowEffect;
  // SlowDown runs as a routine of its own, so the break and the run go on beside it. The 0.7 s run
  // delay is game time: one real second at 0.1 uses up 0.1 s of it, and the other 0.6 s pass at
  // full speed, about 1.6 real seconds in all.
  if (!lowEffect && player && player->GunUsing && player->GunUsing->isShootDouble) SlowDown(kSlowMotionSeconds);
  BreakSelf();
  if (!_DieAudio.empty())
    if (ComAudio* audio = ComAudio::Instance())
      audio->PlaySound(_DieAudio[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_DieAudio.size())))]);
  if (Player* p = Player::_instance.Get()) p->StartRunning();
  co_await GoOnAfterKill(line);
}

engine::Routine BossTarget::RallyDeath() {
  isDie = true;  // once per target: a second kill in the same frame does not open two waves
  const int line = Line();
  WaveMananger* registry = WaveMananger::Get();
  if (registry) registry->OnStopMove(line);
  if (Player* p = Player::_instance.Get()) p->StartRunning();
  BreakSelf();
  // The registry is fetched again after the break instead of trusting the earlier pointer, so a
  // wave is opened only if a registry still exists.
  if ((registry = WaveMananger::Get())) {
    registry->OpenWave(line);
    registry->ActiveWave(line);
  }
  EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset);
  co_await engine::Wait::Seconds(kRunDelaySeconds);
  if (Player* p = Player::_instance.Get()) p->PlayerRun();
}

void BossTarget::ArenaDeath() {
  // The countdown has to end before the wave is opened below; otherwise AutoDestroy would later
  // open another one for the same bomb.
  if (isBomb) {
    if (_AutoDestroy.running()) _AutoDestroy.Stop();
    _AutoDestroy = {};
    EventCenter::Broadcast(EventTypeEnum::ArenaBomb);
  }
  const int line = Line();
  WaveMananger* registry = WaveMananger::Get();
  if (registry) registry->OnStopMove(line);
  BreakSelf();
  if ((registry = WaveMananger::Get())) {
    registry->OpenWave(line);
    registry->ActiveWave(line);
  }
}

// A bomb that times out is not a kill: KillNum, BreakSelf and the ArenaBomb event are left out,
// and the line just moves on to its next wave.
engine::Routine BossTarget::AutoDestroy() {
  co_await engine::Wait::Seconds(DestroyTime);
  const int line = Line();
  WaveMananger* registry = WaveMananger::Get();
  if (registry) registry->OnStopMove(line);
  engine::Transform* holder = transform().parent();
  engine::Entity& scope = holder ? holder->entity() : entity();
  // Colliders are switched off under the whole parent, not just this entity, so parts beside the
  // target stop taking hits too.
  for (engine::physics::Collider* c : scope.GetAllInChildren<engine::physics::Collider>()) c->SetEnabled(false);
  if (auto* r = entity().GetInChildren<engine::MeshRenderer>()) r->SetEnabled(false);
  if ((registry = WaveMananger::Get())) {
    registry->OpenWave(line);
    registry->ActiveWave(line);
  }
  _AutoDestroy = {};
}

engine::RoutineHandle BossTarget::SlowDown(float t) { return StartRoutine("SlowDown", SlowMotion(t)); }

engine::Routine BossTarget::SlowMotion(float t) {
  slowing_ = true;
  TiliManager::RequestTimeScale(kSlowMotionScale);
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Sequence zoom = engine::tween::NewSequence(camera);
    zoom.Append(engine::tween::FieldOfView(*camera, kZoomFov, kZoomSeconds))
        .AppendInterval(kZoomHoldSeconds)
        .Append(engine::tween::FieldOfView(*camera, kNormalFov, kZoomBackSeconds));
    // The zoom runs on real time, so the 0.1 time scale does not stretch it. It lasts 0.7 + 0.3 +
    // 0.1 = 1.1 s and ends shortly after the one-second slow motion.
    zoom.RealTime();
  }
  // The gun's animator follows the scaled clock during the slow motion and returns to unscaled
  // time afterwards. GunAnimator is asked again after the wait because the gun in use may have
  // changed.
  if (engine::Animator* animator = GunAnimator()) animator->updateMode = engine::AnimatorUpdate::Normal;
  co_await engine::Wait::RealSeconds(t);
  if (engine::Animator* animator = GunAnimator()) animator->updateMode = engine::AnimatorUpdate::UnscaledTime;
  slowing_ = false;
  TiliManager::RequestTimeScale(1);
}
