#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ray.h"
#include "foundation/GunPropertyData.h"
#include "shooting/play/eGunType.h"

class BossTarget;
class BulletWithHurt;
class PlayerGunsSound;
struct WaveTarget;

// The base of the gun kinds: a plain object the player keeps as its current gun. It owns the gun
// model under the player's gun location, its sounds and effects, and the shot: a ray through the
// screen centre, what it hits sorted into buckets by tag, and the result for the level type. It is
// the only source of damage to targets: each hit bucket goes out as `HurtTarget` on the shooting
// bus (float damage, BossTarget* target, null when the collider carries none).
class GunsBasic : public std::enable_shared_from_this<GunsBasic> {
 public:
  // One hit of the last shot (its entity may be gone by the next frame).
  struct ShotHit {
    engine::Ref<engine::Entity> entity;
    std::string tag;
    engine::Vector3 point{0, 0, 0};
    float distance = 0;
  };

  static constexpr float kRayDistance = 50.0f;
  static constexpr float kArenaRayDistance = 100.0f;
  static constexpr float kComboSeconds = 1.0f;
  static constexpr int kMaxCombo = 3;
  static constexpr float kEffectSeconds = 1.5f;
  static constexpr float kBulletEffSeconds = 1.0f;
  static constexpr const char* kBossHitName = "BOSS击中";
  static constexpr const char* kDoubleHitName = "Double击中";
  // The ring's material property that carries its colour.
  static constexpr const char* kRingEmission = "_EmisColor";
  static constexpr const char* kBulletEffKey = "BulletEff";

  // Builds the gun of a level: the model `go` replaces every child of the gun location `tr`, its
  // animator and fire sound come from entry `resourceId` of the game manager's gun assets, damage
  // and fire interval from the row and the tuning asset.
  GunsBasic(int resourceId, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr,
            GamEnum::eGunType tp);
  virtual ~GunsBasic();
  GunsBasic(const GunsBasic&) = delete;
  GunsBasic& operator=(const GunsBasic&) = delete;

  // The gun of a kind, built as above.
  static std::shared_ptr<GunsBasic> Create(GamEnum::eGunType tp, int resourceId, const GunPropertyData& data,
                                           engine::Entity* go, engine::Transform* tr);

  // Seconds between two shots for a gun of `speed` (taken as 0..100): the slow bound shrinks with
  // the square of what is left of the speed, never below the fast bound.
  static float FireInterval(const WaveTarget& tuning, int speed);
  // Damage of one hit for a gun of `power`: power × atkRate, 0 when that is not above 0.
  static float HurtValue(float power, float atkRate);

  // The shot: nothing while the player is dead; else the ray and its result, then the sound,
  // the animation, the muzzle particle and the bullet visual.
  virtual void Shoot();
  virtual void PlaySound();
  virtual void PlayAnimator();
  virtual void PlayParticle();
  // Called after each bucket's damage has been sent.
  virtual void DamageToken() {}
  // An accepted press on the touch surface.
  virtual void InShootState() {}
  // The release of that press, and the start of a run.
  virtual void OutShootState() {}
  // The start of a run, before OutShootState.
  virtual void OnPlayerMove() {}
  // The gun leaves the hand: every routine it started ends and what it changed in the scene (the
  // sniper's scope) is put back.
  virtual void PutAway();

  void SetGunVolume(float value);
  // Hides the barrier ring and splash.
  void ClearEff();
  // The visible bullet from the fire point to `bulletEndPos`.
  void InstanceBullet();

  engine::Ref<engine::Entity> bullet;
  engine::Ref<engine::Transform> firePoint;
  engine::Ref<PlayerGunsSound> playerGunsSound;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> bulletSound;
  float hurtValue = 0;
  bool canThroughTarget = false;
  int _Combo = 0;
  std::vector<ShotHit> hits;
  std::optional<ShotHit> _hit;
  int _ArenaScore = 0;
  bool isDeath = false;
  bool isShootBullet = false;
  bool isShootDiamond = false;
  bool isShootTarget = false;
  bool isShootBoss = false;
  // The last shot crossed a "Double" area (a target's death reads it for the slow motion).
  bool isShootDouble = false;
  engine::Vector3 bulletEndPos{0, 0, 0};
  std::map<std::string, std::vector<ShotHit>, std::less<>> hintsInfo;
  engine::Ref<engine::Entity> _GunInstance;
  // The model's first animator (its triggers "Fire", "Fire1", "Fire2" and bool "Run").
  engine::Ref<engine::Animator> GunAnimator;
  engine::Ref<engine::ParticleSystem> _FireSplash;
  engine::Ref<engine::Entity> _BossHit;
  engine::Ref<engine::Entity> _DoubleHit;
  engine::Ref<engine::ParticleSystem> _HitCircle;
  engine::Ref<engine::ParticleSystem> _HitSplash;
  engine::Ref<engine::Entity> _BulletHitEff;
  float ShootInvernal = 0;
  // Real time of the last shot (set by the gun kinds).
  double LastShootTime = 0;
  std::vector<std::string> fireNames{"Fire", "Fire", "Fire"};
  // Game time of the last centre-ring hit.
  double _Last5Score = 0;
  GamEnum::eGunType curGunType = GamEnum::eGunType::Pistol;
  int r = 0;
  engine::Ref<BulletWithHurt> firstBulletWithHurt;

 protected:
  // A gun with no model (a stand-in in tests).
  GunsBasic() = default;

  // Real time has reached LastShootTime + ShootInvernal.
  bool IntervalPassed() const;
  // Shoot, then LastShootTime = now.
  void Fire();
  // Player::HandleInput(false).
  static void Reopen();
  // A routine on the player that this gun owns: PutAway stops it.
  engine::RoutineHandle StartOnPlayer(std::string_view name, std::function<engine::Routine()> body);
  void StopOnPlayer(engine::RoutineHandle& routine);

 private:
  void SetUpEffects();
  // The barrier ring takes the colour of the scene's barriers (the wave loader's material).
  void TintHitCircle();
  void RaysHint();
  void ArenaRay(const engine::Ray& ray, BossTarget*& target);
  void ComboStep();
  void ShootResult(BossTarget* target);
  void ResultOfBarrier();
  void ResultOfMiss();
  void BreakPickUps();
  void ShootTargetAddScore(const std::vector<ShotHit>& bucket, BossTarget* target, float damage);
  void EffectAt(const char* key, engine::Entity* prefab, const engine::Vector3& point);
  std::vector<engine::RoutineHandle> routines_;
};
