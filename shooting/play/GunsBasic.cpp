/*
 * Builds a gun from its table row, model and assets, and runs everything about a shot except the
 * ray and its result. The constructor needs the GameManager and Player instances for tuning and
 * effect prefabs; without them the matching parts stay empty or zero. Fire calls Shoot and stamps
 * the time that IntervalPassed compares with. Work that takes several frames runs as routines on
 * the player, and the gun keeps their handles so it can stop them.
 */
#include "shooting/play/GunsBasic.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "foundation/GameManager.h"
#include "foundation/GunItemsCollection.h"
#include "foundation/ObjectPool.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LoadWave.h"
#include "shooting/play/BulletWithHurt.h"
#include "shooting/play/PistolGuns.h"
#include "shooting/play/Player.h"
#include "shooting/play/PlayerGunsSound.h"
#include "shooting/play/ShotGuns.h"
#include "shooting/play/SniperGuns.h"
#include "shooting/play/SubmachineGuns.h"
#include "shooting/play/WaveTarget.h"

namespace {
constexpr int kDoubleHitCopies = 2;
constexpr int kBossHitCopies = 5;
constexpr int kBulletEffCopies = 2;

// A number from the table's text; 0 for text that is not one (the table is ours, but a tampered
// variant must not throw here).
template <class T>
T Number(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  // Only the leading number is read: "12abc" gives 12, and "3.7" read as int gives 3. A leading
  // space or a value out of range gives 0.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() ? value : T{};
}

engine::ParticleSystem* FirstParticles(engine::Entity* e) {
  return e ? e->GetInChildren<engine::ParticleSystem>(true) : nullptr;
}
}  // namespace

float GunsBasic::FireInterval(const WaveTarget& tuning, int speed) {
  // Take lowInternal 1 and fastInternal 0.2: speed 50 leaves 0.5, squared 0.25 seconds; speed 60
  // leaves 0.4, squared 0.16, which is raised to 0.2. Clamping first matters because a speed above
  // 100 would make the remainder negative and its square would grow again.
  const float s = static_cast<float>(std::clamp(speed, 0, 100));
  const float left = 1.0f - 0.01f * s;
  return std::max(tuning.fastInternal, tuning.lowInternal * left * left);
}

float GunsBasic::HurtValue(float power, float atkRate) {
  const float v = power * atkRate;
  // Written as a test for above zero so that a NaN product also becomes 0.
  return v > 0 ? v : 0;
}

GunsBasic::GunsBasic(int resourceId, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr,
                     GamEnum::eGunType tp)
    : curGunType(tp) {
  const GameManager* manager = GameManager::instance.Get();
  const WaveTarget* tuning = manager && manager->WaveTargetInfo ? &*manager->WaveTargetInfo : nullptr;
  hurtValue = tuning ? HurtValue(Number<float>(data.power), tuning->atkRate) : 0;
  _Last5Score = engine::Time::time();
  if (tr) {
    // The child list is copied because destroying children may change the list being walked. The
    // old models go before the new one is cloned, or the new one would be destroyed with them.
    for (engine::Transform* child : std::vector<engine::Transform*>(tr->children())) engine::Destroy(&child->entity());
    if (go) _GunInstance = engine::Clone(*go, tr);
    if (PlayerGunsSound* sounds = tr->entity().Get<PlayerGunsSound>()) {
      playerGunsSound = sounds;
      audioSource = sounds->gunsSound;
      bulletSound = sounds->bulletSound;
    }
  }
  if (engine::Entity* model = _GunInstance.Get()) {
    firePoint = model->transform().Child("FirePoint");
    GunAnimator = model->GetInChildren<engine::Animator>(true);
  }
  const Player* player = Player::_instance.Get();
  // The splash is cloned under the fire point, so the model must already be in place; a model
  // without a "FirePoint" child gets no splash and no bullet visual.
  if (player && player->fireSplashPrefab && firePoint)
    _FireSplash = FirstParticles(engine::Clone(*player->fireSplashPrefab, firePoint.Get()));
  if (manager && manager->gunItemsCollection) {
    const auto& items = manager->gunItemsCollection->allGunItems;
    // An id outside the asset list leaves the model's own animator controller and the source's
    // current clip as they are.
    if (resourceId >= 0 && resourceId < static_cast<int>(items.size())) {
      const GunItem& item = items[static_cast<size_t>(resourceId)];
      if (GunAnimator && item.runtimeAnimatorController) GunAnimator->SetController(item.runtimeAnimatorController);
      if (engine::AudioSource* source = audioSource.Get()) source->SetClip(item.fireClip);
    }
  }
  SetUpEffects();
  LastShootTime = 0;
  // Without the tuning asset the interval is 0, so IntervalPassed does not hold back the next
  // shot.
  ShootInvernal = tuning ? FireInterval(*tuning, Number<int>(data.speed)) : 0;
}

GunsBasic::~GunsBasic() {
  // The routines run on the player and could otherwise go on after the gun they work for is gone.
  for (const engine::RoutineHandle& routine : routines_) routine.Stop();
}

void GunsBasic::SetUpEffects() {
  const Player* player = Player::_instance.Get();
  const GameManager* manager = GameManager::instance.Get();
  if (player) _BulletHitEff = manager && manager->isLowEffect ? player->bulletHitPrefab_Low : player->bulletHitPrefab;
  if (const ResourceMananger* resources = ResourceMananger::instance.Get()) {
    _BossHit = resources->GetParticles(kBossHitName);
    _DoubleHit = resources->GetParticles(kDoubleHitName);
  }
  // The keys given here must be the ones the shot later passes to CreateObject, or the preloaded
  // copies are not the ones it asks for.
  if (ObjectPool* pool = ObjectPool::Instance()) {
    pool->PreLoad(kDoubleHitName, _DoubleHit.Get(), kDoubleHitCopies);
    pool->PreLoad(kBossHitName, _BossHit.Get(), kBossHitCopies);
    pool->PreLoad(kBulletEffKey, _BulletHitEff.Get(), kBulletEffCopies);
  }
  if (!player) return;
  if (player->hitCirclePrefab) {
    engine::Entity* ring = engine::Clone(*player->hitCirclePrefab);
    _HitCircle = FirstParticles(ring);
    // The ring stays hidden until a barrier hit places it and turns it on.
    ring->SetActive(false);
    TintHitCircle();
    if (engine::ParticleSystem* ps = _HitCircle.Get()) ps->Stop(true);
  }
  if (player->hitSplashPrefab) {
    _HitSplash = FirstParticles(engine::Clone(*player->hitSplashPrefab));
    if (engine::ParticleSystem* ps = _HitSplash.Get()) ps->Stop(true);
  }
}

void GunsBasic::TintHitCircle() {
  engine::ParticleSystem* ring = _HitCircle.Get();
  const LoadWave* loader = engine::FindFirst<LoadWave>();
  // With no wave loader or barrier material in the scene the ring keeps its prefab's colours.
  if (!ring || !loader || !loader->barrierMaterial) return;
  const engine::Color colour = loader->barrierMaterial->color();
  // The barrier's colour fades in and out over the ring's life.
  ring->colorOverLifetimeEnabled = true;
  // The single colour key keeps the hue constant while alpha goes from 0 to 1 at a fifth of the
  // life and back to 0 at its end; a two-second ring peaks at 0.4 seconds.
  ring->colorOverLifetime = engine::Gradient({{colour, 0}}, {{0, 0}, {1, 0.2f}, {0, 1}});
  if (auto* renderer = ring->entity().Get<engine::ParticleRenderer>())
    renderer->material()->SetColor(kRingEmission, colour);
  const auto& children = ring->transform().children();
  if (!children.empty())
    if (auto* renderer = children.front()->entity().Get<engine::Renderer>())
      renderer->material()->SetColor(engine::Material::kColor, colour);
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", colour.r, colour.g, colour.b, colour.a);
  engine::GameLog::Info(text);
}

void GunsBasic::Shoot() {
  const Player* player = Player::_instance.Get();
  if (!player || player->isDie) return;
  // The ray goes first because it sets bulletEndPos, where InstanceBullet sends the visible
  // bullet. It may also take the player's last life, and the sound and visuals of that shot still
  // play.
  RaysHint();
  PlaySound();
  PlayAnimator();
  PlayParticle();
  InstanceBullet();
}

void GunsBasic::PlaySound() {
  const SaveDataCom& save = SaveDataCom::Instance();
  Player* player = Player::_instance.Get();
  if (!save.MuteEffect) {
    if (engine::AudioSource* source = audioSource.Get()) source->Play();
    engine::GameLog::Error("播放开枪声音");
    if (player) {
      // The gun may be replaced before the shell falls: it is reached through its weak handle.
      player->WaitSomeTime(
          [self = weak_from_this(), source = bulletSound, shotgun = curGunType == GamEnum::eGunType::Shot] {
            const GameManager* manager = GameManager::instance.Get();
            engine::AudioSource* out = source.Get();
            if (!manager || !manager->gunItemsCollection || !out) return;
            const auto& clips = shotgun ? manager->gunItemsCollection->shotGunBulletAudios
                                        : manager->gunItemsCollection->normalBulletAudios;
            if (clips.empty()) return;
            const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
            if (const std::shared_ptr<GunsBasic> gun = self.lock()) gun->r = pick;
            out->SetClip(clips[static_cast<size_t>(pick)]);
            out->Play();
          });
    }
  }
  if (save.VibrateState && player) player->ShowVibrator();
}

void GunsBasic::PlayAnimator() {
  engine::Animator* animator = GunAnimator.Get();
  if (!animator || fireNames.empty()) return;
  // The pick is by index, so repeated names weigh more: "Fire", "Fire", "Fire1" would play "Fire"
  // two times in three. The default list holds one name three times and so has a single outcome.
  animator->SetTrigger(fireNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fireNames.size())))]);
}

void GunsBasic::PlayParticle() {
  if (engine::ParticleSystem* ps = _FireSplash.Get()) ps->Emit(1);
}

void GunsBasic::InstanceBullet() {
  const Player* player = Player::_instance.Get();
  engine::Transform* muzzle = firePoint.Get();
  if (!player || !player->bulletPrefab || !muzzle) return;
  engine::Entity* shot = engine::Clone(*player->bulletPrefab, muzzle);
  shot->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
  bullet = shot;
  BulletWithHurt* visual = shot->Get<BulletWithHurt>();
  // A bullet prefab without the component gets one, and its values are set before MoveToEnd starts
  // the flight.
  if (!visual) visual = shot->Add<BulletWithHurt>();
  firstBulletWithHurt = visual;
  visual->hurt = hurtValue;
  visual->canThroughTarget = canThroughTarget;
  visual->MoveToEnd(bulletEndPos);
}

void GunsBasic::SetGunVolume(float value) {
  for (const auto& source : {audioSource, bulletSound})
    if (engine::AudioSource* s = source.Get()) s->SetVolume(value);
}

void GunsBasic::ClearEff() {
  if (engine::ParticleSystem* ring = _HitCircle.Get()) ring->entity().SetActive(false);
  if (engine::ParticleSystem* splash = _HitSplash.Get()) splash->entity().SetActive(false);
}

void GunsBasic::PutAway() {
  for (engine::RoutineHandle& routine : routines_) routine.Stop();
  routines_.clear();
}

// The bound is inclusive: after a shot at 10.0 with an interval of 0.25, the next is allowed from
// 10.25.
bool GunsBasic::IntervalPassed() const { return engine::Time::realTime() >= LastShootTime + ShootInvernal; }

void GunsBasic::Fire() {
  Shoot();
  // Stamped even when Shoot returned early because the player is missing or dead.
  LastShootTime = engine::Time::realTime();
}

void GunsBasic::Reopen() {
  if (Player* player = Player::_instance.Get()) player->HandleInput(false);
}

engine::RoutineHandle GunsBasic::StartOnPlayer(std::string_view name, std::function<engine::Routine()> body) {
  Player* player = Player::_instance.Get();
  if (!player) return {};
  // Finished routines are dropped here, so the list does not grow with every start. With no player
  // nothing is started and the caller gets an empty handle.
  std::erase_if(routines_, [](const engine::RoutineHandle& h) { return !h.running(); });
  engine::RoutineHandle handle = player->StartRoutine(name, std::move(body));
  routines_.push_back(handle);
  return handle;
}

void GunsBasic::StopOnPlayer(engine::RoutineHandle& routine) {
  routine.Stop();
  // Emptying the caller's handle marks it as unused; the gun's own copy stays in the list until
  // the next start or PutAway removes it.
  routine = {};
}

std::shared_ptr<GunsBasic> GunsBasic::Create(GamEnum::eGunType tp, int resourceId, const GunPropertyData& data,
                                             engine::Entity* go, engine::Transform* tr) {
  switch (tp) {
    case GamEnum::eGunType::Pistol:
      return std::make_shared<PistolGuns>(resourceId, data, go, tr, tp);
    case GamEnum::eGunType::Shot:
      return std::make_shared<ShotGuns>(resourceId, data, go, tr, tp);
    case GamEnum::eGunType::Sniper:
      return std::make_shared<SniperGuns>(resourceId, data, go, tr, tp);
    case GamEnum::eGunType::Submachine:
      return std::make_shared<SubmachineGuns>(resourceId, data, go, tr, tp);
  }
  // A value outside the four kinds gives null, so the caller must check the result.
  return nullptr;
}
