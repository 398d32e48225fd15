#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/CallBack.h"
#include "merge/BowsPool.h"
#include "shooting/play/GunsBasic.h"

class ShootingUI;
namespace PlayerSpace {
class PlayerCameraController;
}

// The person holding the gun in a shooting level: the input gate in front of the current gun,
// stamina spent per accepted press, hit points, the run between waves and the vibration. One per
// shooting scene, reached through `_instance`.
//
// The gate (`handleInput`) is true while a press is being handled or input is refused; while the
// player runs, HandleInput(false) keeps it closed.
class Player : public engine::Component {
 public:
  // A listener of the player's events: one operation on one target.
  using PlayerBehaviour = CallBack<>;
  // One of the player's events: listeners are added and removed by value (the same target and
  // operation; a removal takes the last equal one) and called in the order they were added.
  class BehaviourEvent {
   public:
    void Add(const PlayerBehaviour& listener) { listeners_.push_back(listener); }
    void Remove(const PlayerBehaviour& listener);
    // A listener added or removed during the call takes effect from the next raise.
    void Raise() const;
    size_t size() const { return listeners_.size(); }

   private:
    std::vector<PlayerBehaviour> listeners_;
  };

  static constexpr float kRunDistance = 10.0f;
  static constexpr float kArriveDistance = 0.1f;
  static constexpr float kReadySeconds = 0.1f;
  static constexpr float kDelayRunSeconds = 0.7f;
  static constexpr float kBossArriveRealSeconds = 0.2f;
  static constexpr float kBulletSoundSeconds = 1.0f;
  static constexpr float kBloodFadeSeconds = 1.0f;
  static constexpr const char* kSuperGunsFolder = "SuperGuns";
  static constexpr const char* kSkillParticles = "Particles/SkillParticles";
  static constexpr float kSkillParticleSeconds = 3.0f;
  // The super gun's blast plays this long before the level moves on.
  static constexpr float kSkillBlastSeconds = 1.0f;

  static inline engine::Ref<Player> _instance;
  BehaviourEvent RealiseSkillEvent;
  BehaviourEvent StartRunningEvent;
  BehaviourEvent StopRunningEvent;

  // Running speed, units per second of game time.
  float speed = 20;
  engine::Ref<engine::Entity> bulletPrefab;
  engine::Ref<engine::Entity> fireSplashPrefab;
  engine::Ref<engine::Entity> hitCirclePrefab;
  engine::Ref<engine::Entity> hitSplashPrefab;
  engine::Ref<engine::Entity> bulletHitPrefab;
  engine::Ref<engine::Entity> bulletHitPrefab_Low;
  // The level's canvas: parent of the shooting-scene panels.
  engine::Ref<engine::ui::Canvas> uiCanvas;
  engine::Ref<engine::Entity> select_InFightPrefab;
  std::shared_ptr<CompoundInterface::BowsPool> bowsPool;
  // Win effects: hidden when the level begins.
  engine::Ref<engine::Entity> particleObjs;
  // The shooting screen; set by the screen before its first frame.
  engine::Ref<ShootingUI> ShootUI;
  // The full-screen touch surface; the scene binds its pointer-down and -up to OnTouchDown and
  // OnTouchUp.
  engine::Ref<engine::ui::Image> _TouchImage;
  engine::Ref<PlayerSpace::PlayerCameraController> cameraController;
  engine::Ref<engine::Transform> gunLocation;
  // The bridge to the Android runtime, for vibration.
  engine::AndroidBridge* jc = nullptr;
  std::vector<int64_t> ls{0, 10};
  engine::Vector3 destination{0, 0, 0};
  std::shared_ptr<GunsBasic> GunUsing;
  bool _isPressDown = false;
  bool _isRunning = false;
  int _PlayerHp = 0;
  bool isDie = false;
  // Every template of the folder "SuperGuns", in name order.
  std::vector<engine::Ref<engine::Entity>> allSuperGuns;
  engine::RoutineHandle tempC;
  // A super gun is in the hand: the next accepted press is its shot.
  bool isUsingSuperGun = false;
  engine::Ref<engine::Entity> superGun;
  // Where the last press met the screen (pixels, y up), if a press told it. The shot goes through
  // the aim at the centre; a tap on the bullseye of the target it hits scores that shot double.
  std::optional<engine::Vector2> tapPoint;

  Player() = default;
  // One player per scene, holding its gun: never cloned.
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void OnCreate() override;
  void OnFirstFrame() override;

  // The scene-set fields; those built under the player are listed with their rows. One list binds
  // them (BindFields, once the scene has built them) and checks them all.
  void ListWiring(engine::Wiring& wiring) const override;
  void BindFields();

  bool handleInput() const { return isHandle_; }
  // Every change is written to the debug log.
  void SetHandleInput(bool closed);
  int _MaxPlayerHp() const { return maxPlayerHp_; }

  // Closes the gate, or reopens it unless the player is running.
  void HandleInput(bool onOrOff);
  // Fills (isInit) or lowers by one the hit points; returns the hit points left. `value` is not read.
  int SetHp(bool isInit, int value);
  // Builds the gun of a 0-based gun level as the current gun; a level whose model, table row or
  // kind is missing leaves the current gun in place (logged).
  void ConfigureGun(int gunID);
  void OnTouchDown();
  // A press at a screen point (pixels, y up): the point is kept for the shots it fires.
  void OnTouchDown(const engine::Vector2& at);
  void OnTouchUp();
  // Runs the action 1 s of game time later; a newer call replaces a pending one.
  void WaitSomeTime(std::function<void()> FinishAction);
  void ShowVibrator();
  // The wave is cleared: input closes and the gun and the screen are told.
  void StartRunning();
  // PlayerRun after 0.7 s of game time.
  void DelayRun();
  // Runs 10 units forward along the track, one move per fixed step, then reopens input.
  void PlayerRun();
  // False covers the level for the in-fight selector, true uncovers it.
  void IsBehindSelectPabel(bool isCan);
  // Puts super gun `index` (the template named by its number) in the hand in place of the gun's
  // model; the gun stays the current one for afterwards.
  void ChangeToSuperGuns(int index);
  // The super gun's shot: the waves stop and the skill sequence runs (the skill event, the next
  // wave or the win, the normal gun back, the run on, the gate open again).
  void SkillFire();
  // The skill particles under the canvas for 3 s.
  void PlaySkillParticle();

 private:
  template <class Self>
  static void Fields(Self& self, engine::Wiring& wiring);
  engine::Routine Ready();
  engine::Routine RunNext();
  engine::Routine SkillFireEffect();
  // The 0-based gun level chosen on the home screen (a value outside the levels reads as the first).
  static int SelectedGunId();
  // The current gun leaves the hand (its routines end) before another takes its place.
  void PutAwayGun();
  void PlayerLoseHp(bool isdie);
  void ShowAimWhenScreenIsSet();

  bool isHandle_ = false;
  int maxPlayerHp_ = 0;
  // The press being held was a super-gun shot: its release belongs to no gun.
  bool skillPress_ = false;
};
