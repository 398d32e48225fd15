/*
 * Drives a rig that moves in fixed steps, turns by quarters and fires with the shooting player's
 * gun. Moves and turns run as routines between BeginMotion() and EndMotion(), which count them and
 * hold the input gate shut; when the last one ends, the target ahead is sighted again. A touch
 * press shuts this gate and the player's and starts the gun, and Update() reopens this one after
 * the player's has opened. Shoot() casts its own ray but breaks the target found earlier by
 * InitTarget(), so that has to run after each change of view.
 */
#include "shooting/play/FreeMovePlayer.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/play/Player.h"
#include "shooting/play/PlayerCameraController.h"
#include "shooting/play/ShootingUI.h"

namespace {
using engine::Vector3;

// The hits of a ray through `point` from the main camera, nearest first.
std::vector<engine::physics::RayHit> SightHits(const Vector3& point, float distance) {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the list is empty, so callers treat it as nothing in sight.
  if (!camera) return {};
  return engine::physics::Physics::RayAll(camera->ScreenPointToRay(engine::Vector2(point.x, point.y)), distance);
}
}  // namespace

void FreeMovePlayer::OnCreate() {
  _instance = this;
  // Taken once at creation; a later change of screen size does not move the sighting point.
  screenCenter =
      Vector3(static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2), 0);
}

void FreeMovePlayer::OnFirstFrame() {
  cameraController = entity().GetInChildren<PlayerSpace::PlayerCameraController>(true);
  gunLocation = transform().Child("GunLocation");
  if (Player* player = ShootingPlayer())
    player->StartRunningEvent.Add(CallBack<>(this, &FreeMovePlayer::OnPlayerStartsRunning));
  // Presses are refused until Ready() has run its first wait.
  HandleInput(true);
  // SelectGun counts from 1 and ConfigureGun() from 0, so a stored 1 builds gun 0.
  ConfigureGun(SaveDataCom::Instance().SelectGun - 1);
  destination = transform().position();
  StartRoutine("Ready", Ready());
}

void FreeMovePlayer::OnDestroyed() {
  // Takes back the subscription made on the first frame; otherwise the player's event would still
  // hold a destroyed rig.
  if (Player* player = ShootingPlayer())
    player->StartRunningEvent.Remove(CallBack<>(this, &FreeMovePlayer::OnPlayerStartsRunning));
  // Another rig may have taken the slot since, and its entry must stay.
  if (_instance.Get() == this) _instance = nullptr;
}

engine::Routine FreeMovePlayer::Ready() {
  co_await engine::Wait::Seconds(kReadySeconds);
  const GameManager* manager = GameManager::instance.Get();
  // In an Arena level the gate is not opened here and stays shut until something else opens it,
  // such as the end of a move.
  if (!manager || manager->LevelType != GamEnum::eLevelType::Arena) HandleInput(false);
  co_await engine::Wait::Seconds(kReadySeconds);
  InitTarget();
}

Player* FreeMovePlayer::ShootingPlayer() const { return Player::_instance.Get(); }

// While a walk or turn runs, a request to open is overruled and the gate stays shut.
void FreeMovePlayer::HandleInput(bool onOrOff) { isHandle_ = _isRunning || onOrOff; }

void FreeMovePlayer::Update() {
  // The player may not have its screen on the first frame, so the link is tried again each frame
  // until it is set.
  if (!ShootUI)
    if (const Player* player = ShootingPlayer()) ShootUI = player->ShootUI;
  // The gun reopens the shooting player's gate when its shot is handled; this gate follows.
  if (shotPending_) {
    const Player* player = ShootingPlayer();
    // With the player gone nothing would report the shot as handled, so it counts as finished.
    if (!player || !player->handleInput()) {
      shotPending_ = false;
      HandleInput(false);
    }
  }
  using engine::Input;
  // At most one key acts per frame, in this order. The keys do not ask the input gate, which
  // guards touches, so a turn can start during a walk; that is why motions are counted.
  if (Input::GetKeyDown("w"))
    Move(GamEnum::eDir::Forward);
  else if (Input::GetKeyDown("a"))
    Move(GamEnum::eDir::Left);
  else if (Input::GetKeyDown("s"))
    Move(GamEnum::eDir::Back);
  else if (Input::GetKeyDown("d"))
    Move(GamEnum::eDir::Right);
  else if (Input::GetKeyDown("q"))
    Turn(-kQuarterTurn);
  else if (Input::GetKeyDown("e"))
    Turn(kQuarterTurn);
  else if (Input::GetKeyDown("r"))
    ChangeNextGun();
  else if (Input::GetKeyDown("f"))
    ChangeLastGun();
}

// A miss runs the shooting player to the next wave; this mode has no waves, so the run is called
// off and the press counts as handled.
void FreeMovePlayer::OnPlayerStartsRunning() {
  Player* player = ShootingPlayer();
  if (!player) return;
  player->StopRoutines("_DelayRun");
  player->_isRunning = false;
  player->HandleInput(false);
  // The aim comes back only if this rig is not itself walking or turning.
  ShowAim(motions_ == 0);
}

void FreeMovePlayer::ConfigureGun(int gunID) {
  Player* player = ShootingPlayer();
  if (!player) {
    engine::Log::Error("FreeMovePlayer: no shooting player to build the gun on");
    return;
  }
  player->ConfigureGun(gunID);
  // Copied after the player has built the gun, so both use the same object; if the player refuses
  // the index, this is still its old gun.
  GunUsing = player->GunUsing;
}

int FreeMovePlayer::NextLevel(int level) { return level + 1 >= kGunLevels ? 1 : level + 1; }
int FreeMovePlayer::LastLevel(int level) { return level - 1 <= 0 ? kGunLevels : level - 1; }

void FreeMovePlayer::SetGunLevel(int level) {
  // The 1-based level is what gets saved; level 40 then builds gun 39.
  SaveDataCom::Instance().SelectGun = level;
  ConfigureGun(level - 1);
}

void FreeMovePlayer::ChangeNextGun() { SetGunLevel(NextLevel(SaveDataCom::Instance().SelectGun)); }
void FreeMovePlayer::ChangeLastGun() { SetGunLevel(LastLevel(SaveDataCom::Instance().SelectGun)); }

void FreeMovePlayer::OnTouchDown() {
  if (handleInput()) return;
  HandleInput(true);
  _isPressDown = true;
  shotPending_ = true;
  // The player's gate is the signal for this shot: it is shut here, the gun opens it when done,
  // and Update() then opens this one.
  if (Player* player = ShootingPlayer()) player->SetHandleInput(true);
  if (GunUsing) GunUsing->InShootState();
}

void FreeMovePlayer::OnTouchUp() {
  // Only a press that was accepted can be released, so a refused press never reaches the gun.
  if (!_isPressDown) return;
  _isPressDown = false;
  if (GunUsing) GunUsing->OutShootState();
}

void FreeMovePlayer::ShowAim(bool on) {
  if (ShootingUI* screen = ShootUI.Get()) screen->ShowAim(on);
}

void FreeMovePlayer::ClearTarget() {
  _Target = nullptr;
  _BarrierTweens.clear();
}

void FreeMovePlayer::InitTarget() {
  ClearTarget();
  _Hit = SightHits(screenCenter, kSightDistance);
  for (const engine::physics::RayHit& hit : _Hit) {
    // Hits come nearest first, so the first one belonging to a breakable item is chosen. Barriers
    // are passed over here; Shoot() deals with them.
    if (hit.tag != "Target" || !hit.entity) continue;
    BreakableItem* item = hit.entity->GetInParents<BreakableItem>();
    if (!item) continue;
    _Target = item;
    // Searched from the root, not from the item, so tweens on its parents and neighbours in the
    // same hierarchy are stopped and scaled with it.
    for (TweenStateBasic* tween : item->transform().root()->entity().GetAllInChildren<TweenStateBasic>(true))
      _BarrierTweens.emplace_back(tween);
    return;
  }
}

void FreeMovePlayer::BeginMotion() {
  // A turn begun during a walk takes the count from 1 to 2; the first to end brings it back to 1
  // and the second to 0.
  ++motions_;
  if (GunUsing) GunUsing->OnPlayerMove();
  _isRunning = true;
  HandleInput(true);
  // Ends a shot that is still held when the motion begins.
  if (GunUsing) GunUsing->OutShootState();
  ShowAim(false);
  if (GunUsing && GunUsing->GunAnimator) GunUsing->GunAnimator->SetBool("Run", true);
}

// Only the last motion to end opens the gate.
void FreeMovePlayer::EndMotion() {
  if (--motions_ > 0) return;
  // Keeps the count from going negative, which would let a later motion end too early.
  motions_ = 0;
  if (GunUsing && GunUsing->GunAnimator) GunUsing->GunAnimator->SetBool("Run", false);
  // Must be cleared before HandleInput(false), which would otherwise leave the gate shut.
  _isRunning = false;
  HandleInput(false);
  ShowAim(true);
  InitTarget();
}

void FreeMovePlayer::Move(GamEnum::eDir dir) {
  // The old target is dropped at once, so a shot fired on the way breaks nothing.
  ClearTarget();
  Vector3 along(0);
  switch (dir) {
    case GamEnum::eDir::Forward:
      along = transform().forward();
      break;
    case GamEnum::eDir::Back:
      along = -transform().forward();
      break;
    case GamEnum::eDir::Left:
      along = -transform().right();
      break;
    case GamEnum::eDir::Right:
      along = transform().right();
      break;
  }
  // Measured from where the rig stands at the key press, even in the middle of a walk. At the
  // default speed of 20 the 10 units take about half a second.
  destination = transform().position() + along * kStepDistance;
  BeginMotion();
  StartRoutine("Move", Walk(destination));
}

// The target is taken by value, because the routine outlives the call and the next Move() rewrites
// `destination`.
engine::Routine FreeMovePlayer::Walk(Vector3 to) {
  // No speed walks nowhere over time: the step lands at once.
  while (speed > 0 && glm::distance(transform().position(), to) > kArriveDistance) {
    co_await engine::Wait::FixedStep();
    transform().SetPosition(engine::math::MoveTowards(transform().position(), to, speed * engine::Time::fixedStep()));
  }
  // Closes the gap of up to 0.1 that the arrival test leaves, so errors do not add up over many
  // steps.
  transform().SetPosition(to);
  EndMotion();
}

void FreeMovePlayer::Turn(float angle) {
  ClearTarget();
  _TurnAngle = angle;
  BeginMotion();
  StartRoutine("Turn", Turning(angle));
}

engine::Routine FreeMovePlayer::Turning(float angle) {
  const engine::Quaternion start = transform().rotation();
  float turned = 0;
  while (turnTime > 0 && std::abs(angle) - std::abs(turned) > kTurnTolerance) {
    co_await engine::Wait::FixedStep();
    // For 90 degrees in 0.5 s and a fixed step of 0.02 s this is 3.6 degrees, so the turn takes
    // about 25 steps.
    float step = angle / turnTime * engine::Time::fixedStep();
    // Cuts the last step to what is left; comparing magnitudes makes this work for left turns,
    // where both values are negative.
    if (std::abs(turned + step) > std::abs(angle)) step = angle - turned;
    transform().Rotate(Vector3(0, step, 0), true);
    turned += step;
  }
  // Computed from the starting rotation, so rounding in the single steps is discarded. With a
  // turnTime of 0 the loop is skipped and this line makes the whole turn.
  transform().SetRotation(glm::angleAxis(glm::radians(angle), Vector3(0, 1, 0)) * start);
  EndMotion();
}

void FreeMovePlayer::Shoot() {
  // Results of the previous shot are cleared first, since the flags and lists below are only added
  // to.
  _isTarget = _isDie = _isDouble = false;
  hits.clear();
  hintsInfo.clear();
  for (const engine::physics::RayHit& hit : SightHits(screenCenter, GunsBasic::kRayDistance)) {
    if (hit.tag == "Double") {
      _isDouble = true;
    } else if (hit.tag == "Barrier") {
      _isDie = true;
      _isDouble = _isTarget = false;
      bulletEndPos = hit.point;
    } else if (hit.tag == "Target") {
      _isTarget = true;
      // Overwritten by each further target, so with several in line the bullet flies to the
      // farthest.
      bulletEndPos = hit.point;
    }
    // A barrier is still recorded itself, but the break below leaves out whatever lies behind it.
    hits.push_back({engine::Ref<engine::Entity>(hit.entity), hit.tag, hit.point, hit.distance});
    hintsInfo[hit.tag].push_back(hits.back());
    if (hit.tag == "Barrier") break;
  }
  if (GunUsing) {
    // The bullet flies to where this ray ended.
    GunUsing->bulletEndPos = bulletEndPos;
    GunUsing->PlaySound();
    GunUsing->PlayAnimator();
    GunUsing->PlayParticle();
    GunUsing->InstanceBullet();
  }
  // The sound, animation and bullet above belong to a miss too; what follows is for a hit.
  if (_isDie || !_isTarget) return;
  ObjectPool* pool = ObjectPool::Instance();
  if (_isDouble) {
    EventCenter::Broadcast(EventTypeEnum::Double);
    const auto zone = hintsInfo.find("Double");
    // The lists keep the ray's order, so the front entry is the nearest double zone and the effect
    // appears there.
    if (pool && GunUsing && GunUsing->_DoubleHit && zone != hintsInfo.end() && !zone->second.empty())
      if (engine::Entity* eff = pool->CreateObject(GunsBasic::kDoubleHitName, GunUsing->_DoubleHit.Get(),
                                                   zone->second.front().point, engine::Quaternion(1, 0, 0, 0)))
        pool->CollectObject(eff, GunsBasic::kEffectSeconds);
  }
  // Effects are placed at each target hit on the ray, although only the sighted target is broken
  // below.
  for (const GunsBasic::ShotHit& hit : hintsInfo["Target"]) {
    engine::Entity* prefab = GunUsing ? GunUsing->_BulletHitEff.Get() : nullptr;
    engine::Entity* eff =
        pool && prefab ? pool->CreateObject(GunsBasic::kBulletEffKey, prefab, hit.point, engine::Quaternion(1, 0, 0, 0))
                       : nullptr;
    if (!eff) continue;
    // The pool may hand out an effect that has already played, so its particle systems are started
    // explicitly.
    for (engine::ParticleSystem* ps : eff->GetAllInChildren<engine::ParticleSystem>(true)) ps->Play(true);
    pool->CollectObject(eff, GunsBasic::kBulletEffSeconds);
  }
  // A target broken or removed since it was sighted is left alone.
  for (const engine::Ref<TweenStateBasic>& tween : _BarrierTweens)
    if (TweenStateBasic* t = tween.Get()) t->StopTween();
  if (BreakableItem* target = _Target.Get()) target->Break();
}

void FreeMovePlayer::ScaleTween(float v) {
  // The tween list is read when this runs, not when it is created, so it acts on the target
  // sighted at that moment.
  const auto apply = [this, v] {
    for (const engine::Ref<TweenStateBasic>& tween : _BarrierTweens)
      if (TweenStateBasic* t = tween.Get()) t->ScaleTween(v);
  };
  if (v >= 1) {
    apply();
    return;
  }
  StartRoutine([apply]() -> engine::Routine {
    apply();
    co_return;
  });
}

void FreeMovePlayer::WaitSomeTime(std::function<void()> FinishAction) {
  // Only one wait is kept: a new call cancels the one before, whose action then does not run.
  if (waitRoutine_) StopRoutine(waitRoutine_);
  waitRoutine_ = StartRoutine([action = std::move(FinishAction)]() -> engine::Routine {
    co_await engine::Wait::Seconds(Player::kBulletSoundSeconds);
    if (action) action();
  });
}

void FreeMovePlayer::DelayRun() {
  StartRoutine("_DelayRun", []() -> engine::Routine {
    co_await engine::Wait::Seconds(Player::kDelayRunSeconds);
    // Looked up after the wait, so a player destroyed in the meantime is simply skipped.
    if (Player* player = Player::_instance.Get()) player->PlayerRun();
  });
}
