// The boss fever: the part of BossTarget that runs after a boss's death in a normal level.
#include <cstdio>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComAudio.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelBarrierRenderCollection.h"
#include "shooting/levels/LevelBasic.h"
#include "shooting/levels/ShatterTool.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/PlayerCameraController.h"

namespace {
constexpr const char* kSkyTint = "_Tint";
constexpr const char* kSpotLight = "Spot Light";
constexpr const char* kCoins = "BOSS金币";
const engine::Vector3 kCoinsAt(0, 1.5f, 0);
constexpr float kShakeStrength = 0.2f, kShakeRandomness = 90;
constexpr int kShakeVibrato = 30;

void SetGunVolume(float volume) {
  if (Player* player = Player::_instance.Get())
    if (player->GunUsing) player->GunUsing->SetGunVolume(volume);
}

// The limit is inclusive: with kFeverGuideLastLevel at 2, level 2 still shows the guide and level
// 3 does not.
bool FeverGuideLevel(int lastLevel) { return SaveDataCom::Instance().shootingLevel <= lastLevel; }

// A sky without the tint property counts as no sky, so callers need a single null check before
// they read or fade the colour.
std::shared_ptr<engine::Material> TintedSky() {
  std::shared_ptr<engine::Material> sky = engine::RenderSettings::skybox();
  return sky && sky->HasProperty(kSkyTint) ? sky : nullptr;
}

// Without a Config the fever length is 0, and OutFeverTime goes on to the finale without a real
// pause.
float FeverSeconds() {
  const GameManager* manager = GameManager::instance.Get();
  return manager && manager->Config ? manager->Config->FeverTimeLength : 0.0f;
}

// The fever's colour and zoom fades ignore the game's time scale.
void FadeFov(float to, float seconds) {
  if (engine::Camera* camera = engine::Camera::main()) engine::tween::FieldOfView(*camera, to, seconds).RealTime();
}
}  // namespace

void BossTarget::EnterFeverTime() {
  // The flag and the ambient colour are stored before anything is changed, because
  // RestoreAfterFever needs both if the boss is disabled during the fever.
  fevering_ = true;
  feverAmbient_ = engine::RenderSettings::ambientColor();
  if (FeverGuideLevel(kFeverGuideLastLevel)) EventCenter::Broadcast<bool>(EventTypeEnum::FeverGuide, true);
  if (ComAudio* audio = ComAudio::Instance()) audio->ChangeBgm(AudioType::FeverBGM, false);
  SetGunVolume(kFeverGunVolume);
  TiliManager::RequestTimeScale(kFeverScale);
  if (engine::Transform* spot = transform().Child(kSpotLight)) spot->entity().SetActive(true);
  feverSky_ = false;
  if (std::shared_ptr<engine::Material> sky = TintedSky()) {
    feverSky_ = true;
    // The tint must be read before the fade starts, or a dimmed colour would be saved as the
    // original. All four channels are halved, alpha included: 0.8 becomes 0.4.
    _OriSkyColor = sky->GetColor(kSkyTint);
    const engine::Color& o = _OriSkyColor;
    const engine::Color dim(o.r * kFeverSkyDim, o.g * kFeverSkyDim, o.b * kFeverSkyDim, o.a * kFeverSkyDim);
    engine::tween::MaterialColor(this, sky, kSkyTint, dim, kFeverFadeSeconds).RealTime();
  }
  // The colour fades belong to this target, which lets RestoreAfterFever stop them with
  // KillTweensOf(this); the zoom belongs to the camera and is stopped separately.
  engine::tween::AmbientColor(this, engine::Color::Black(), kFeverFadeSeconds).RealTime();
  FadeFov(kFeverFov, kFeverFadeSeconds);
  // The boss wave's barrier was pre-cut when it was built: it shatters at once.
  if (const WaveMananger* registry = WaveMananger::Get())
    if (const LevelBasic* wave = registry->GetCurentLevelBasic(0))
      if (engine::Entity* barrier = wave->BarrierObj.Get())
        if (auto* parts = barrier->GetInChildren<LevelBarrierRenderCollection>(true))
          for (const auto& piece : parts->barrierShatter)
            if (ShatterTool* tool = piece.Get())
              if (auto* item = tool->entity().GetInParents<BreakableItem>()) item->Break();
  // _DieEff is set by Init, and only on its boss path; a boss without the glow child skips this
  // block.
  if (engine::Transform* glow = _DieEff.Get()) {
    glow->entity().SetActive(true);
    for (engine::ParticleSystem* ps : glow->entity().GetAllInChildren<engine::ParticleSystem>(true)) ps->Play();
  }
  EventCenter::Broadcast<bool>(EventTypeEnum::FeverTime, true);
  // The finale is a separate routine, so NormalDeath can end here while the fever runs on.
  StartRoutine("OutFeverTime", OutFeverTime());
}

// Runs the end of the fever in fixed steps. Once the fever time is over, 0.5 + 0.5 s pass before
// the boss breaks, 1.5 s more before the music and the next wave, and 0.7 s in GoOnAfterKill
// before the player runs: 3.2 s in all when a wave is left.
engine::Routine BossTarget::OutFeverTime() {
  // Real seconds, because the game runs at 0.2 here: a 5 s wait on game time would last 25 real
  // seconds.
  co_await engine::Wait::RealSeconds(FeverSeconds());
  SetGunVolume(1);
  if (FeverGuideLevel(kFeverGuideLastLevel)) EventCenter::Broadcast<bool>(EventTypeEnum::FeverGuide, false);
  fevering_ = false;
  // Full speed must be back before the steps below, since their waits and the boss animation count
  // game time. At 0.2 the one-second swell would take five seconds.
  TiliManager::RequestTimeScale(1);
  if (Player* p = Player::_instance.Get()) p->StartRunning();
  PlayBossDieAnimation();
  co_await engine::Wait::Seconds(kFinaleStepSeconds);
  if (Player* p = Player::_instance.Get())
    if (PlayerSpace::PlayerCameraController* controller = p->cameraController.Get()) controller->AffectedBySkill();
  // Together with the wait before it this makes one second, the length of the swell and shake, so
  // the break below comes as they end.
  co_await engine::Wait::Seconds(kFinaleStepSeconds);

  EventCenter::Broadcast(EventTypeEnum::WhiteScreen);
  engine::tween::AmbientColor(this, engine::Color::White(), kFeverFadeSeconds).RealTime();
  if (std::shared_ptr<engine::Material> sky = TintedSky())
    engine::tween::MaterialColor(this, sky, kSkyTint, _OriSkyColor, kFeverFadeSeconds).RealTime();
  FadeFov(kNormalFov, kFeverFadeSeconds);
  if (const ResourceMananger* resources = ResourceMananger::Instance())
    if (engine::Entity* coins = resources->GetParticles(kCoins)) {
      // The loaded particles are only the template. The clone is placed under the boss, so
      // kCoinsAt is an offset from the boss and not a world position.
      engine::Entity* burst = engine::Clone(*coins, &transform());
      burst->transform().SetLocalPosition(kCoinsAt);
    }
  BreakSelf();
  EventCenter::Broadcast<bool>(EventTypeEnum::FeverTime, false);
  co_await engine::Wait::Seconds(kFinaleEndSeconds);

  // Music changes back only when the saved setting asks for it, and FightBGM comes from
  // GameManager, so without a manager the current music is left alone.
  if (SaveDataCom::Instance().isPlayFightBgm)
    if (ComAudio* audio = ComAudio::Instance())
      if (const GameManager* manager = GameManager::instance.Get()) audio->ChangeBgm(manager->FightBGM, true);
  // Awaited, not started separately, so the win check and the run delay stay part of this routine.
  co_await GoOnAfterKill(Line());
}

// The swell goes to an absolute local scale of 1.3, whatever scale the boss had before. Both
// tweens start together and last one second.
void BossTarget::PlayBossDieAnimation() {
  engine::tween::Scale(transform(), engine::Vector3(kSwellScale, kSwellScale, kSwellScale), kSwellSeconds);
  engine::tween::ShakePosition(transform(), kSwellSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
}

void BossTarget::RestoreAfterFever() {
  fevering_ = false;
  // The fades are stopped before the colours are written; a fade still running would overwrite the
  // restored values on its next step.
  engine::tween::KillTweensOf(this);
  TiliManager::RequestTimeScale(1);
  engine::RenderSettings::SetAmbientColor(feverAmbient_);
  // feverSky_ tells whether this fever saved a tint. Without that check _OriSkyColor could be a
  // colour that was never read from the sky.
  if (feverSky_)
    if (std::shared_ptr<engine::Material> sky = TintedSky()) sky->SetColor(kSkyTint, _OriSkyColor);
  if (engine::Camera* camera = engine::Camera::main()) {
    // The same order as for the colours: the zoom is stopped first, then the view is set straight
    // to 60.
    engine::tween::KillTweensOf(camera);
    camera->fieldOfView = kNormalFov;
  }
  SetGunVolume(1);
  // What the game now holds, read back: the runner's log shows a fever cut short put right.
  const engine::Color a = engine::RenderSettings::ambientColor();
  // A view of -1.0 in the log means there was no main camera.
  const engine::Camera* view = engine::Camera::main();
  char line[160];
  std::snprintf(line, sizeof line, "BossTarget: fever cut short; time scale %.2f, ambient %.2f %.2f %.2f, fov %.1f",
                static_cast<double>(engine::Time::timeScale()), static_cast<double>(a.r), static_cast<double>(a.g),
                static_cast<double>(a.b), view ? static_cast<double>(view->fieldOfView) : -1.0);
  engine::Log::Info(line);
}
