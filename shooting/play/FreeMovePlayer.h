#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "shooting/play/GunsBasic.h"
#include "shooting/play/eDir.h"

class BreakableItem;
class Player;
class ShootingUI;
class TweenStateBasic;
namespace PlayerSpace {
class PlayerCameraController;
}

// The developer's free-move rig: walks and turns by keys in place of the track, switches guns by
// keys and shoots through the same touch surface and gun kinds as the shooting player. It sits on
// the shooting player's object, which lends the gun kinds their effects and sound delay; the
// player's own run after a miss is cancelled here, since this mode has no track.
class FreeMovePlayer : public engine::Component {
 public:
  static constexpr float kStepDistance = 10.0f;
  static constexpr float kArriveDistance = 0.1f;
  static constexpr float kQuarterTurn = 90.0f;
  static constexpr float kTurnTolerance = 0.1f;
  static constexpr float kReadySeconds = 0.1f;
  static constexpr float kSightDistance = 50.0f;
  static constexpr int kGunLevels = 40;

  static inline engine::Ref<FreeMovePlayer> _instance;

  float speed = 20;
  float turnTime = 0.5f;
  engine::Ref<ShootingUI> ShootUI;
  engine::Ref<engine::ui::Image> _TouchImage;
  engine::Ref<PlayerSpace::PlayerCameraController> cameraController;
  engine::Ref<engine::Transform> gunLocation;
  engine::Vector3 destination{0, 0, 0};
  engine::Vector3 screenCenter{0, 0, 0};
  std::shared_ptr<GunsBasic> GunUsing;
  bool _isPressDown = false;
  bool _isRunning = false;
  bool _isTarget = false, _isDie = false, _isDouble = false;
  std::vector<GunsBasic::ShotHit> hits;
  std::map<std::string, std::vector<GunsBasic::ShotHit>, std::less<>> hintsInfo;
  engine::Vector3 bulletEndPos{0, 0, 0};
  float _TurnAngle = 0;
  engine::Ref<BreakableItem> _Target;
  std::vector<engine::Ref<TweenStateBasic>> _BarrierTweens;
  std::vector<engine::physics::RayHit> _Hit;

  FreeMovePlayer() = default;
  FreeMovePlayer(const FreeMovePlayer&) = delete;
  FreeMovePlayer& operator=(const FreeMovePlayer&) = delete;

  void OnCreate() override;
  void OnFirstFrame() override;
  void Update() override;
  void OnDestroyed() override;

  // The input gate: true = presses refused.
  bool handleInput() const { return isHandle_; }
  // Closes the gate, or reopens it unless a walk or turn runs.
  void HandleInput(bool onOrOff);
  void OnTouchDown();
  void OnTouchUp();
  // Builds the gun of a 0-based gun level (through the shooting player, which keeps it too).
  void ConfigureGun(int gunID);
  void ChangeNextGun();
  void ChangeLastGun();
  // Its own shot: breaks the target in the line of sight unless a barrier stands first.
  void Shoot();
  void ScaleTween(float v);
  void WaitSomeTime(std::function<void()> FinishAction);
  void DelayRun();
  void Move(GamEnum::eDir dir);
  // -90 (left) or 90 (right) degrees about the vertical axis.
  void Turn(float angle);
  // The breakable target in the line of sight, with the pausable tweens under its root.
  void InitTarget();
  // Walks and turns in progress.
  int motions() const { return motions_; }

  // The next and previous 1-based gun level: R goes from 39 to 1, F from 1 to 40.
  static int NextLevel(int level);
  static int LastLevel(int level);

 private:
  engine::Routine Ready();
  engine::Routine Walk(engine::Vector3 to);
  engine::Routine Turning(float angle);
  void BeginMotion();
  void EndMotion();
  void ClearTarget();
  void ShowAim(bool on);
  void SetGunLevel(int level);
  Player* ShootingPlayer() const;
  void OnPlayerStartsRunning();

  bool isHandle_ = true;
  int motions_ = 0;
  // A touch shot is being handled by the gun: the gate reopens when the gun reopens the player's.
  bool shotPending_ = false;
  engine::RoutineHandle waitRoutine_;
};
