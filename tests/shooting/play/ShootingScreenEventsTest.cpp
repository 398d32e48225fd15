// The shooting screen as the main listener of the shooting bus: one scripted normal level in
// which each event it listens to is sent in turn and what the screen then shows is read back;
// and the screen's removal taking every listener with it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/ComEventCenter.h"
#include "foundation/EventCenter.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/play/LoseHpHud.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }

struct Step {
  const char* event;
  std::function<void()> send;
  std::function<void()> check;
};

TEST(ShootingScreenEvents, EachListenedEventShowsOnTheScreen) {
  ScreenWorld w;
  Player* player = w.Start(7, 4, [] {
    SaveDataCom& save = SaveDataCom::Instance();
    save.ShootingBullet = 1;
    save.PlayerLevel = 5;
  });
  ASSERT_NE(player, nullptr);
  ShootingUI* s = w.screen;
  ASSERT_NE(s, nullptr);
  GameManager* manager = GameManager::Instance();
  SaveDataCom& save = SaveDataCom::Instance();
  using E = EventTypeEnum;
  BossTarget* target = w.placed.front()->ShootTarget.Get();
  ASSERT_NE(target, nullptr);
  ScreenWorld::Arm(*target, 10);
  std::vector<EncourageLanguage*> praise;

  EXPECT_EQ(TextOf(s->currentLevelText), "7");
  EXPECT_EQ(TextOf(s->nextLevelText), "8");

  const engine::Color tint(0.2f, 0.6f, 0.9f, 1);
  const std::vector<Step> steps = {
      {"the wave loader's SetLevelBg_Color",
       [&] {
         s->SetLevelBg_Color(tint);
         w.Frames(1);
       },
       [&] {
         EXPECT_EQ(s->LevelPassed->color(), tint);
         EXPECT_EQ(s->LevelNext->color(), tint);
         EXPECT_FLOAT_EQ(s->_MidHp->entity().GetInChildren<engine::ui::Image>(true)->color().a, 0.35f);
         EXPECT_EQ(s->NotTooSlider->maxValue(), 4.0f) << "the level's wave count, once the record exists";
         EXPECT_EQ(s->HasPassedSlider->value(), 0.0f);
       }},
      {"WhenFightPopup(true)", [] { EventCenter::Broadcast<bool>(E::WhenFightPopup, true); },
       [&] {
         EXPECT_TRUE(s->isBlocked);
         EXPECT_FALSE(s->_ImageAim->activeSelf());
         EXPECT_FALSE(s->_TargetHpBG->activeSelf());
         EXPECT_FALSE(player->_TouchImage->hitTestable());
       }},
      {"WhenFightPopup(false)", [] { EventCenter::Broadcast<bool>(E::WhenFightPopup, false); },
       [&] {
         EXPECT_FALSE(s->isBlocked);
         EXPECT_TRUE(s->_ImageAim->activeSelf());
         EXPECT_TRUE(player->_TouchImage->hitTestable());
       }},
      {"LevelAweradShowReset",
       [&] {
         manager->WaveDataAwared.Diamond = 4;
         EventCenter::Broadcast(E::LevelAweradShowReset);
       },
       [&] { EXPECT_EQ(TextOf(s->diamondCountText), "4"); }},
      {"CloseWave", [] { EventCenter::Broadcast(E::CloseWave); },
       [&] {
         EXPECT_EQ(s->HasPassedSlider->value(), 1.0f);
         EXPECT_EQ(s->HasPassedSlider->maxValue(), 4.0f);
       }},
      {"SkillGas",
       [&] {
         save.ShootingBullet = 3;
         EventCenter::Broadcast(E::SkillGas);
       },
       [&] {
         std::vector<bool> icons;
         for (auto& b : s->bullets) icons.push_back(b->activeSelf());
         EXPECT_EQ(icons, (std::vector<bool>{true, true, true, false}));
       }},
      {"ScereReset",
       [&] {
         manager->WaveDataAwared.Score = 42;
         EventCenter::Broadcast(E::ScereReset);
       },
       [&] { EXPECT_EQ(TextOf(s->scoreText), "42"); }},
      {"HurtTarget", [&] { EventCenter::Broadcast<float, BossTarget*>(E::HurtTarget, 4.0f, target); },
       [&] {
         EXPECT_FLOAT_EQ(target->Blood, 6.0f) << "the damage reached the target";
         EXPECT_FLOAT_EQ(s->_TopHp->value(), 0.6f);
         EXPECT_TRUE(s->LagRunning());
         EXPECT_EQ(s->_ImageFire->color().a, 1.0f) << "the fire mark flashes";
       }},
      {"HurtTarget without a target", [] { EventCenter::Broadcast<float, BossTarget*>(E::HurtTarget, 4.0f, nullptr); },
       [&] { EXPECT_FLOAT_EQ(s->_TopHp->value(), 0.6f); }},
      {"Double", [] { EventCenter::Broadcast(E::Double); },
       [&] {
         praise = w.Encouragements();
         ASSERT_EQ(praise.size(), 1u);
         EXPECT_EQ(praise[0]->encourageScore->text(), "14") << "twice the level number";
         EXPECT_EQ(s->_EncourageCount, 1);
       }},
      {"Threble while a praise is up", [] { EventCenter::Broadcast(E::Threble); },
       [&] { EXPECT_EQ(w.Encouragements().size(), 1u) << "one praise at a time"; }},
      {"ComboKill(2)", [] { EventCenter::Broadcast<int>(E::ComboKill, 2); },
       [&] {
         const auto now = w.Encouragements();
         ASSERT_EQ(now.size(), 2u) << "streak calls have no limit";
         EXPECT_EQ(now[1]->encourageLang->text(), "Triple Kill");
         EXPECT_FALSE(now[1]->encourageScore->entity().activeSelf());
         EXPECT_EQ(s->_EncourageCount, 1) << "streaks are not counted up";
       }},
      {"EncourageDestroy", [] { EventCenter::Broadcast(E::EncourageDestroy); },
       [&] { EXPECT_EQ(s->_EncourageCount, 0); }},
      {"RallyCombo", [] { EventCenter::Broadcast(E::RallyCombo); },
       [&] {
         EXPECT_EQ(s->_Combo, 1);
         ASSERT_NE(s->_LoseHpHud.Get(), nullptr);
         ASSERT_EQ(s->_LoseHpHud->_ComboDic.size(), 1u);
         EXPECT_EQ(s->_LoseHpHud->_ComboDic[0].first->text(), "+1");
       }},
      {"ShootSmallLevel(barrier)", [] { EventCenter::Broadcast<bool, bool>(E::ShootSmallLevel, true, false); },
       [&] {
         EXPECT_EQ(TextOf(s->fresherGuidanceText), "Be careful! shooting obstacle will lose your HP");
         EXPECT_TRUE(save.ShootingPassLoseBlend);
       }},
      {"merge bus WatchADToChargeSkillCallBack",
       [] { ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToChargeSkillCallBack); },
       [&] {
         EXPECT_EQ(save.ShootingBullet, 4);
         EXPECT_TRUE(s->bullets[3]->activeSelf());
       }},
      {"Player.StartRunningEvent", [&] { player->StartRunningEvent.Raise(); }, [&] { EXPECT_FALSE(s->canClickSkill); }},
      {"Player.StopRunningEvent", [&] { player->StopRunningEvent.Raise(); }, [&] { EXPECT_TRUE(s->canClickSkill); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.event);
    step.send();
    step.check();
    w.Frames(1);
  }
}

TEST(ShootingScreenEvents, DestroyingTheScreenTakesEveryListenerItAdded) {
  ScreenWorld w;
  ASSERT_NE(w.Start(3, 2), nullptr);
  using E = EventTypeEnum;
  const std::vector<E> keys = {E::WhenFightPopup, E::LevelAweradShowReset,
                               E::CloseWave,      E::SkillGas,
                               E::ScereReset,     E::Double,
                               E::Threble,        E::ComboKill,
                               E::HurtTarget,     E::EncourageDestroy,
                               E::RallyCombo,     E::ShootSmallLevel};
  std::map<E, size_t> alive;
  for (E key : keys) alive[key] = EventCenter::ListenerCount(key);
  const size_t chargeAlive = ComEventCenter::ListenerCount(ComEventTypeEnum::WatchADToChargeSkillCallBack);
  engine::DestroyNow(&w.screen->entity());
  for (E key : keys) EXPECT_EQ(EventCenter::ListenerCount(key) + 1, alive[key]) << NameOf(key);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::WatchADToChargeSkillCallBack) + 1, chargeAlive);
}

}  // namespace
