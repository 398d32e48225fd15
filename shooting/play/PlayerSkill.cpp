// The super gun and its shot.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "foundation/AwredType.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "shooting/levels/LevelData.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"

// Puts a copy of the template whose name is the number under GunLocation, so index 2 picks the
// entity named "2".
void Player::ChangeToSuperGuns(int index) {
  PutAwayGun();
  isUsingSuperGun = true;
  gunLocation = transform().Child("GunLocation");
  engine::Transform* location = gunLocation.Get();
  if (!location) {
    engine::Log::Error("Player: no GunLocation for the super gun");
    return;
  }
  // The loop walks its own copy of the child pointers, so a change to the location's list during
  // destruction cannot upset it.
  for (engine::Transform* child : std::vector<engine::Transform*>(location->children()))
    engine::Destroy(&child->entity());
  const std::string name = std::to_string(index);
  engine::Entity* chosen = nullptr;
  for (const auto& gun : allSuperGuns)
    if (gun && gun->name() == name) {
      chosen = gun.Get();
      break;
    }
  // Without a template of that number the last super gun is taken again (it is still whole until
  // the end of the frame).
  if (!chosen) chosen = superGun.Get();
  // With no match and no earlier super gun, nothing is cloned and superGun keeps its value.
  if (chosen) superGun = engine::Clone(*chosen, location);
}

void Player::SkillFire() {
  engine::GameLog::Error(std::string("handleInput===") + (handleInput() ? "True" : "False"));
  // The waves are halted before the routine starts, so they stand still while SkillFireEffect
  // waits out the blast.
  if (WaveMananger* registry = WaveMananger::Get()) registry->StopAllWave();
  StartRoutine("SkillFireEffect", SkillFireEffect());
}

engine::Routine Player::SkillFireEffect() {
  co_await engine::Wait::Seconds(kSkillBlastSeconds);
  RealiseSkillEvent.Raise();
  WaveMananger* registry = WaveMananger::Get();
  GameManager* manager = GameManager::instance.Get();
  // With 5 entries in waveDatas this is true at index 6. If the registry, manager or level data is
  // absent it is false, so the level is not ended here.
  const bool last = registry && manager && manager->WaveLevelData &&
                    registry->GetCurrentIndex(0) == static_cast<int>(manager->WaveLevelData->waveDatas.size()) + 1;
  if (last) {
    manager->AddAward(GamEnum::AwredType::Score, 0, 1);
    EventCenter::Broadcast(EventTypeEnum::ScereReset);
    EventCenter::Broadcast<bool>(EventTypeEnum::GameOver, true);
    if (engine::Entity* effects = particleObjs.Get()) effects->SetActive(true);
  } else if (registry) {
    registry->OpenWave(0);
    registry->ActiveWave(0);
    destination = transform().position() + engine::Vector3(0, 0, kRunDistance);
  }
  EventCenter::Broadcast(EventTypeEnum::ScereReset);
  // Both outcomes return to the selected gun, so the super gun serves for one shot.
  ConfigureGun(SelectedGunId());
  if (last) co_return;
  co_await engine::Wait::Seconds(kDelayRunSeconds);
  // The waves stopped for the shot move again; the run's end reopens the gate.
  if ((registry = WaveMananger::Get())) registry->OnRecoverMoveAll();
  PlayerRun();
}

void Player::PlaySkillParticle() {
  engine::Entity* effect = engine::Templates::Get(kSkillParticles);
  engine::ui::Canvas* canvas = uiCanvas.Get();
  if (!effect || !canvas) {
    engine::Log::Error("Player: no skill particles or no canvas");
    return;
  }
  engine::Entity* made = engine::Clone(*effect, &canvas->transform());
  // The callback holds a Ref, so an effect already destroyed by then is skipped.
  After(kSkillParticleSeconds, [ref = engine::Ref<engine::Entity>(made)] {
    if (engine::Entity* e = ref.Get()) engine::Destroy(e);
  });
}
