/*
 * Sets up the player and guards the gun with one input gate. OnFirstFrame closes the gate, builds
 * the selected gun, opens the main panel and starts Ready, which opens the gate shortly after
 * except in an arena. An accepted press closes the gate, goes to the super gun or the current gun
 * and costs one stamina; the release is then matched to the kind of press that began it. Losing a
 * hit point flashes a blood image and, if the player survives, reopens the gate unless running.
 */
#include "shooting/play/Player.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Wiring.h"
#include "engine/platform/Platform.h"
#include "engine/tween/UiTweens.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/PlayerCameraController.h"
#include "shooting/play/ShootingUI.h"
#include "shooting/play/SubmachineGuns.h"
#include "shooting/play/UIManager.h"

void Player::BehaviourEvent::Remove(const PlayerBehaviour& listener) {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (*it == listener) {
      // A reverse iterator's base is one past its element, so stepping once more gives the forward
      // iterator to the match itself.
      listeners_.erase(std::next(it).base());
      return;
    }
}

void Player::BehaviourEvent::Raise() const {
  // Listeners may add or remove themselves while being called; walking a copy keeps the loop's
  // iterators valid.
  const std::vector<PlayerBehaviour> snapshot = listeners_;
  for (const PlayerBehaviour& listener : snapshot) listener();
}

void Player::OnCreate() { _instance = this; }

// Self is const for ListWiring and mutable for BindFields, so one list serves both the check and
// the binding.
template <class Self>
void Player::Fields(Self& p, engine::Wiring& w) {
  w.Need("bulletPrefab", p.bulletPrefab);
  w.Need("fireSplashPrefab", p.fireSplashPrefab);
  w.Need("hitCirclePrefab", p.hitCirclePrefab);
  w.Need("hitSplashPrefab", p.hitSplashPrefab);
  w.Need("bulletHitPrefab", p.bulletHitPrefab);
  w.Need("bulletHitPrefab_Low", p.bulletHitPrefab_Low);
  w.Need("uiCanvas", p.uiCanvas);
  w.Need("select_InFightPrefab", p.select_InFightPrefab);
  w.Need("bowsPool", p.bowsPool != nullptr);
  w.Need("particleObjs", p.particleObjs, "WinParticles");
  w.Need("_TouchImage", p._TouchImage);
  w.Need("gunLocation", p.gunLocation, "GunLocation");
}

void Player::ListWiring(engine::Wiring& wiring) const { Fields(*this, wiring); }

void Player::BindFields() {
  engine::Wiring wiring(entity());
  Fields(*this, wiring);
}

void Player::OnFirstFrame() {
  if (engine::Entity* effects = particleObjs.Get()) effects->SetActive(false);
  cameraController = entity().GetInChildren<PlayerSpace::PlayerCameraController>();
  SetHandleInput(true);
  if (WaveMananger* registry = WaveMananger::Get()) registry->OpenAllWave();
  ConfigureGun(SelectedGunId());
  destination = transform().position();
  jc = engine::Platform::Started() ? &engine::Platform::Get().bridge() : nullptr;
  ls = {0, 10};
  if (UIManager* ui = UIManager::_instance.Get()) {
    ui->CleanPanel();
    ui->OpenPanel(GamEnum::PanelType::MainUI);
  } else {
    engine::Log::Error("Player: no shooting panel manager to open the shooting screen");
  }
  allSuperGuns.clear();
  for (const std::string& path : engine::Templates::PathsIn(kSuperGunsFolder))
    if (engine::Entity* gun = engine::Templates::Get(path)) allSuperGuns.emplace_back(gun);
  StartRoutine("Ready", Ready());
}

// The save counts levels from 1 and the gun table from 0: a saved 1 gives 0, 40 gives 39, and 0 or
// 41 falls back to 0.
int Player::SelectedGunId() {
  const int level = SaveDataCom::Instance().SelectGun;
  // A tampered save may hold any number here: outside the gun levels it reads as the first.
  return level < 1 || level > 40 ? 0 : level - 1;
}

engine::Routine Player::Ready() {
  co_await engine::Wait::Seconds(kReadySeconds);
  // An arena level leaves the gate closed here, so something else must open it.
  const GameManager* manager = GameManager::instance.Get();
  if (!manager || manager->LevelType != GamEnum::eLevelType::Arena) SetHandleInput(false);
}

void Player::SetHandleInput(bool closed) {
  if (closed != isHandle_) engine::GameLog::Info(std::string("handleInput: ") + (closed ? "True" : "False"));
  isHandle_ = closed;
}

// While _isRunning is set, a request to reopen still results in a closed gate.
void Player::HandleInput(bool onOrOff) { SetHandleInput(_isRunning || onOrOff); }

void Player::OnTouchDown() {
  if (handleInput()) return;
  TiliManager* meter = TiliManager::Find();
  if (TiliManager::tili() >= 1) {
    // The gate closes before the gun is told, because the gun may reopen it within the same call,
    // as a pistol pressed too early does. Closing it afterwards would undo that.
    SetHandleInput(true);
    _isPressDown = true;
    // Remembered before the shot, since ConfigureGun clears isUsingSuperGun and the release could
    // no longer tell what kind of press it ends.
    skillPress_ = isUsingSuperGun;
    if (isUsingSuperGun)
      SkillFire();
    else if (GunUsing)
      GunUsing->InShootState();
    if (meter)
      meter->AddTili(-1);
    else
      TiliManager::SetTili(TiliManager::tili() - 1);
  } else if (meter) {
    // With less than 1 stamina nothing fires and the gate stays open; the meter gets a change of
    // zero.
    meter->AddTili(0);
  }
}

void Player::OnTouchDown(const engine::Vector2& at) {
  tapPoint = at;
  OnTouchDown();
}

void Player::OnTouchUp() {
  if (!_isPressDown) return;
  if (skillPress_) {
    // The skill sequence reopens the gate itself; the gun in hand afterwards never saw the press.
    _isPressDown = skillPress_ = false;
    return;
  }
  if (!handleInput()) {
    // The gate reopened during the hold (a miss): a held submachine gun still stops with the finger.
    if (dynamic_cast<SubmachineGuns*>(GunUsing.get())) {
      _isPressDown = false;
      GunUsing->OutShootState();
    }
    return;
  }
  _isPressDown = false;
  if (GunUsing) GunUsing->OutShootState();
}

int Player::SetHp(bool isInit, int /*value*/) {
  if (isInit) {
    const GameManager* manager = GameManager::instance.Get();
    int full = 0;
    if (manager && manager->Config)
      full = manager->LevelType == GamEnum::eLevelType::Rally ? manager->Config->PlayerHp_Rally
                                                              : manager->Config->PlayerHp;
    maxPlayerHp_ = _PlayerHp = full;
  } else {
    // Each hit costs exactly one point and stops at zero: 3 becomes 2, and 0 stays 0.
    _PlayerHp = std::max(_PlayerHp - 1, 0);
    PlayerLoseHp(_PlayerHp <= 0);
  }
  isDie = _PlayerHp == 0;
  if (ShootingUI* screen = ShootUI.Get()) screen->SetPlayerHp(_PlayerHp, isInit);
  return _PlayerHp;
}

void Player::PlayerLoseHp(bool isdie) {
  ShootingUI* screen = ShootUI.Get();
  if (screen && !screen->PlayerBloodImage.empty()) {
    const auto& images = screen->PlayerBloodImage;
    const int pick = engine::Random::Range(0, static_cast<int>(images.size()));
    if (engine::ui::Image* blood = images[static_cast<size_t>(pick)].Get()) {
      // An earlier fade leaves the image transparent, so its colour is restored before fading
      // again.
      blood->SetColor(engine::Color::White());
      engine::tween::GraphicFade(*blood, 0, kBloodFadeSeconds);
    }
  }
  // On death the gate is left as it was, so this hit does not let the player shoot again.
  if (!isdie) SetHandleInput(_isRunning);
}
