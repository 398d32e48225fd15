#pragma once

// A level of "SimpleMain1" played to its end with tuning of the test's own: the board's income
// 10 coins a second (one gun of that profit), the level-pass tuning and an ad simulator whose
// videos and interstitials take no time to load.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "foundation/ADMgr.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "shooting/levels/TweenStateBasic.h"
#include "shooting/play/LevelUpGiveCoinPanel.h"
#include "shooting/play/TryAgainUI.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace result_test {

class ResultLevel : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    engine::Clock::SetIso("2026-12-18T10:20:30+01:00");
    player = w.Load([this] { PlaceWave(); });
    ASSERT_NE(player, nullptr);
    gm = GameManager::instance.Get();
    ASSERT_TRUE(gm && gm->Config);
    Configuration& c = *gm->Config;
    c.LevelPassReward = 3;
    c.LevelPassReward_Arena = 5;
    c.LevelPassReward_AdRate = 2.5f;
    c.ArenaNewScoreDiamond = 50;
    c.FreeDoubleRewardLevel = 3;
    c.ShowAdLevel = 2;
    c.BossComboReward = 10;
    c.DoubleCoinRate = 2;
    c.PlayerHp = 5;
    c.PlayerHp_Rally = 3;
    c.ArenaBasicScore = 100;
    c.ArenaAddScore = 20;
    auto* controller = engine::Entity::Create("Board")->Add<ComposeGameController>();
    if (player->GunUsing) player->GunUsing->hurtValue = 50;
    w.Frames(40);  // the first video and interstitial load; the controller read its tables
    GunPropertyData gun;
    gun.profitPerSecond = "10";
    controller->gunPropertyDatas = {gun};
    SaveDataCom& save = SaveDataCom::Instance();
    save.HaveComputeEnterGame = true;
    save.shootingLevel = 3;  // its scene is SimpleMain1
    save.SelectGun = 5;
    save.MaxGunLevel = 10;
    // One gun on the board (space 0), the other spaces empty.
    save.SpaceUseList = std::vector<int>(12, -1);
    (*save.SpaceUseList)[0] = 0;
    save.Card1Level = 0;
    save.LastWatchAdTime = engine::DateTime::FromFields(2026, 12, 1, 9, 0, 0);
    ASSERT_TRUE(ADMgr::instance && ADMgr::instance->GetVideo);
  }

  // One wave whose motion the end of the level stops and a revive resumes.
  void PlaceWave() {
    shooting_test::World::HandPlacedWaves();
    Level* wave = wave_test::MakeWave("Wave1");
    motion = wave->entity().Add<TweenStateBasic>();
    motion->m_Tween = engine::tween::Wait(motion, 1000);
    WaveMananger::Get()->AddWave(1, wave);
  }

  void EndLevel(bool won) {
    if (!won)
      while (player->SetHp(false, 1) > 0) {
      }
    if (WaveMananger* registry = WaveMananger::Get()) registry->StopAllWave();
    EventCenter::Broadcast<bool>(EventTypeEnum::GameOver, won);
  }
  void Seconds(float s) { w.Frames(static_cast<int>(s * 60 + 0.5f)); }

  LevelUpGiveCoinPanel* Result() const {
    auto* ui = UIManager::_instance.Get();
    return ui ? dynamic_cast<LevelUpGiveCoinPanel*>(ui->PanelOf(GamEnum::PanelType::LevelUpGiveCoinPanel)) : nullptr;
  }
  TryAgainUI* TryAgain() const {
    auto* ui = UIManager::_instance.Get();
    return ui ? dynamic_cast<TryAgainUI*>(ui->PanelOf(GamEnum::PanelType::TryAgainUI)) : nullptr;
  }
  static bool Shown(const engine::Entity* e) { return e && e->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& ref) {
    return ref.Get() && ref->entity().activeInHierarchy();
  }
  static bool Shown(const engine::Ref<engine::Entity>& ref) { return Shown(ref.Get()); }
  engine::AdSimulator& Ads() { return w.platform->ads(); }
  // The interstitial gate let one through during this test.
  bool InterstitialShown() const {
    return SaveDataCom::Instance().LastWatchAdTime != engine::DateTime::FromFields(2026, 12, 1, 9, 0, 0);
  }

  shooting_test::World w;
  Player* player = nullptr;
  GameManager* gm = nullptr;
  TweenStateBasic* motion = nullptr;
};

}  // namespace result_test
