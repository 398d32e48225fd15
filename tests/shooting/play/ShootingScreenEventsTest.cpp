// The shooting screen as the main listener of the shooting bus: one scripted normal level in
// which each event it listens to is sent in turn and what the screen then shows is read back;
// and the screen's removal taking every listener with it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiGroup.h"
#include "foundation/ComEventCenter.h"
#include "foundation/Configuration.h"
#include "foundation/EventCenter.h"
#include "foundation/PanelManager.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/play/LoseHpHud.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }

// The name goes to the failure trace, `send` raises the event, and `check` reads the screen
// straight after it.
struct Step {
  const char* event;
  std::function<void()> send;
  std::function<void()> check;
};

// The steps share one level and build on each other, so their order matters: the charge step
// reaches 4 bullets because SkillGas left 3, and the streak step finds two panels because the
// praise from Double is still up.
TEST(ShootingScreenEvents, EachListenedEventShowsOnTheScreen) {
  ScreenWorld w;
  // The lambda runs while the level loads, before the screen opens, so the screen starts from one
  // bullet. Level 7 and 4 waves are the numbers that the level texts, the wave slider and the
  // praise score are compared with below.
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
  // A fixed 10 hit points keep the damage arithmetic independent of what the saved level would
  // give the target.
  ScreenWorld::Arm(*target, 10);
  std::vector<EncourageLanguage*> praise;

  EXPECT_EQ(TextOf(s->currentLevelText), "7");
  EXPECT_EQ(TextOf(s->nextLevelText), "8");

  const engine::Color tint(0.2f, 0.6f, 0.9f, 1);
  // The lambdas capture the locals by reference. That holds because the table is run inside this
  // same function; a table kept beyond it would be left with dangling references.
  const std::vector<Step> steps = {
      {"the wave loader's SetLevelBg_Color",
       [&] {
         // This one is a direct call on the screen, as the wave loader makes it, with a frame run
         // before the check.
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
         // A popup blocks the screen as a whole: the aim and the target's bar are hidden, and the
         // player's touch image stops taking hits so a finger on the popup cannot aim.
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
         // The event carries no value. The screen takes the count from the manager, so the field
         // has to be written before the broadcast.
         manager->WaveDataAwared.Diamond = 4;
         EventCenter::Broadcast(E::LevelAweradShowReset);
       },
       [&] { EXPECT_EQ(TextOf(s->diamondCountText), "4"); }},
      {"CloseWave", [] { EventCenter::Broadcast(E::CloseWave); },
       [&] {
         // One wave closed out of the record's four: the value goes from 0 to 1 and the maximum
         // stays.
         EXPECT_EQ(s->HasPassedSlider->value(), 1.0f);
         EXPECT_EQ(s->HasPassedSlider->maxValue(), 4.0f);
       }},
      {"SkillGas",
       [&] {
         // The bullet count is raised from 1 to 3 in the save first, and the event then makes the
         // screen read it again: icons 0 to 2 light up and the fourth stays dark.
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
         // 10 hit points less 4 leave 6, and the bar shows the share of the maximum, 6 / 10 = 0.6.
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
         // ASSERT leaves just this lambda, not the whole test: it guards the index below, and the
         // later steps still run after a failure.
         ASSERT_EQ(praise.size(), 1u);
         // Start gave the record level 7, so the praise for a double is worth 2 x 7 = 14.
         EXPECT_EQ(praise[0]->encourageScore->text(), "14") << "twice the level number";
         EXPECT_EQ(s->_EncourageCount, 1);
       }},
      {"Threble while a praise is up", [] { EventCenter::Broadcast(E::Threble); },
       [&] { EXPECT_EQ(w.Encouragements().size(), 1u) << "one praise at a time"; }},
      {"ComboKill(2)", [] { EventCenter::Broadcast<int>(E::ComboKill, 2); },
       [&] {
         const auto now = w.Encouragements();
         // The praise from Double is still a child of the screen, so the streak panel comes second
         // in child order and is read at index 1.
         ASSERT_EQ(now.size(), 2u) << "streak calls have no limit";
         // The number sent is one less than the kills named: 2 gives "Triple Kill". A streak has
         // no score of its own, so its score text is hidden.
         EXPECT_EQ(now[1]->encourageLang->text(), "Triple Kill");
         EXPECT_FALSE(now[1]->encourageScore->entity().activeSelf());
         EXPECT_EQ(s->_EncourageCount, 1) << "streaks are not counted up";
       }},
      {"EncourageDestroy", [] { EventCenter::Broadcast(E::EncourageDestroy); },
       [&] { EXPECT_EQ(s->_EncourageCount, 0); }},
      {"RallyCombo", [] { EventCenter::Broadcast(E::RallyCombo); },
       [&] {
         // This is the first rally combo of the level, so the count goes from 0 to 1 and the hud
         // holds a single "+1" entry.
         EXPECT_EQ(s->_Combo, 1);
         ASSERT_NE(s->_LoseHpHud.Get(), nullptr);
         ASSERT_EQ(s->_LoseHpHud->_ComboDic.size(), 1u);
         EXPECT_EQ(s->_LoseHpHud->_ComboDic[0].first->text(), "+1");
       }},
      {"ShootSmallLevel(barrier)", [] { EventCenter::Broadcast<bool, bool>(E::ShootSmallLevel, true, false); },
       [&] {
         // The expected text goes through the same language lookup as the screen's, so the
         // comparison does not depend on the language in use.
         EXPECT_EQ(TextOf(s->fresherGuidanceText),
                   PanelManager::Instance()->GetStrLanguage("Be careful! shooting obstacle will lose your HP"));
         EXPECT_TRUE(save.ShootingPassLoseBlend);
       }},
      {"merge bus WatchADToChargeSkillCallBack",
       [] { ComEventCenter::Broadcast(ComEventTypeEnum::WatchADToChargeSkillCallBack); },
       [&] {
         // The charge adds one bullet to the 3 left by the SkillGas step, which lights the fourth
         // icon that was still dark there.
         EXPECT_EQ(save.ShootingBullet, 4);
         EXPECT_TRUE(s->bullets[3]->activeSelf());
       }},
      {"Player.StartRunningEvent", [&] { player->StartRunningEvent.Raise(); }, [&] { EXPECT_FALSE(s->canClickSkill); }},
      {"Player.StopRunningEvent", [&] { player->StopRunningEvent.Raise(); }, [&] { EXPECT_TRUE(s->canClickSkill); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.event);
    // The check follows with no frame between, so a listener has to have done its work by the time
    // the broadcast returns. The frame after the check lets whatever the event started move on
    // before the next one.
    step.send();
    step.check();
    w.Frames(1);
  }
}

// Counts are compared before and after rather than with fixed numbers, because other objects of
// the scene may listen to the same events.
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
  // The counts have to be taken while the screen is still alive.
  for (E key : keys) alive[key] = EventCenter::ListenerCount(key);
  const size_t chargeAlive = ComEventCenter::ListenerCount(ComEventTypeEnum::WatchADToChargeSkillCallBack);
  // The removal takes effect at once, so the counts can be read without running a frame. The
  // world's `screen` pointer must not be used from here on.
  engine::DestroyNow(&w.screen->entity());
  // Exactly one listener must go per event. Adding 1 on the left, instead of subtracting on the
  // right, keeps an unsigned count of 0 from wrapping round.
  for (E key : keys) EXPECT_EQ(EventCenter::ListenerCount(key) + 1, alive[key]) << NameOf(key);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::WatchADToChargeSkillCallBack) + 1, chargeAlive);
}

}  // namespace

namespace {

// All rows run on one screen, and the saved bests carry over from row to row. The last row depends
// on this: the arena best has gone from 170 to 180 to 200, and a score of 160 must not lower it.
TEST(ShootingScreenScores, TheWeeksRallyAndArenaBestsRiseWhileTheLevelRuns) {
  ScreenWorld w;
  ASSERT_NE(w.Start(3, 2), nullptr);
  GameManager* manager = GameManager::Instance();
  SaveDataCom& save = SaveDataCom::Instance();
  ShootingUI* s = w.screen;
  manager->Config->ArenaBasicScore = 100;
  manager->Config->ArenaAddScore = 50;
  // The mark is the basic score plus the level times the added score: 100 + 2 x 50 = 200.
  save.ArenaLevel = 2;  // pass mark 200
  save.RallyBestScore = 60;
  save.ArenaBestScore = 170;
  const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1);
  struct Case {
    const char* what;
    GamEnum::eLevelType type;
    int result;
    std::string score, best;
    int savedBest;
    // Once an arena score beats the saved best the flag stays set, even when the score falls back;
    // a rally best does not set it.
    bool newBest;
  };
  const std::vector<Case> cases = {
      {"rally below the best", GamEnum::eLevelType::Rally, 57, "57", "60", 60, false},
      {"rally past the best", GamEnum::eLevelType::Rally, 61, "61", "61", 61, false},
      {"arena below the best and the mark", GamEnum::eLevelType::Arena, 150, "150/200", "170", 170, false},
      {"arena past the best, below the mark", GamEnum::eLevelType::Arena, 180, "180/200", "180", 180, true},
      {"arena at the mark", GamEnum::eLevelType::Arena, 200, "200/200", "200", 200, true},
      {"a bomb takes the score back: the week's best stays", GamEnum::eLevelType::Arena, 160, "160/200", "200", 200,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The level type is switched under the open screen, so the score event has to look at the type
    // each time it is handled.
    manager->LevelType = c.type;
    (c.type == GamEnum::eLevelType::Rally ? manager->WaveDataAwared.RallyDistance
                                          : manager->WaveDataAwared.ArenaScore) = c.result;
    EventCenter::Broadcast(EventTypeEnum::ScereReset);
    EXPECT_EQ(s->scoreText->text(), c.score);
    EXPECT_EQ(s->bestScoreText->text(), c.best);
    EXPECT_EQ(c.type == GamEnum::eLevelType::Rally ? save.RallyBestScore : save.ArenaBestScore, c.savedBest);
    EXPECT_EQ(manager->isArenaNewBest, c.newBest);
    if (c.type == GamEnum::eLevelType::Arena) {
      // Reaching the mark is enough: 200 of 200 is green, 180 of 200 still red.
      EXPECT_EQ(s->scoreText->color(), c.result >= 200 ? green : red);
    }
  }
}

TEST(ShootingScreenScores, TitlesTipsAndTheArenaClocksByLevelType) {
  struct Case {
    GamEnum::eLevelType type;
    bool score, arenaTip, rallyTip, diamonds, rallyTitle, normalTitle;
  };
  // The arena shares the rally's title but has its own tip, and it is the one type here that hides
  // the diamonds.
  const std::vector<Case> cases = {
      {GamEnum::eLevelType::Normal, false, false, false, true, false, true},
      {GamEnum::eLevelType::Rally, true, false, true, true, true, false},
      {GamEnum::eLevelType::Arena, true, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The type has to be set before the screen opens, so each row builds a new world instead of
    // switching the type on a running one.
    ScreenWorld w;
    ASSERT_NE(w.Start(3, 2,
                      [&] {
                        GameManager::Instance()->LevelType = c.type;
                        GameManager::Instance()->Config->ArenaTime = 60;
                        // Set to true beforehand, so that finding it false in the arena row proves
                        // the opening cleared it.
                        GameManager::Instance()->isArenaNewBest = true;
                      }),
              nullptr);
    ShootingUI* s = w.screen;
    EXPECT_EQ(s->scoreText->entity().activeSelf(), c.score);
    EXPECT_EQ(s->bestScoreText->entity().activeSelf(), c.score) << "the best score goes with the score";
    EXPECT_EQ(s->_ArenaTip->activeSelf(), c.arenaTip);
    EXPECT_EQ(s->_RallyTip->activeSelf(), c.rallyTip);
    EXPECT_EQ(s->_DiamondParent->activeSelf(), c.diamonds);
    EXPECT_EQ(s->title_Rally->activeSelf(), c.rallyTitle);
    EXPECT_EQ(s->title_Normal->activeSelf(), c.normalTitle);
    EXPECT_FALSE(s->_CoutDownParent->activeSelf());
    if (c.type == GamEnum::eLevelType::Arena) {
      // The clock shows whole seconds and then sixtieths, while the total beside it shows the
      // seconds alone.
      EXPECT_EQ(s->ArenaCountDownText->text(), "60:0");
      EXPECT_EQ(s->_textTotalArenaTime->text(), "60");
      EXPECT_FALSE(GameManager::Instance()->isArenaNewBest) << "cleared as the arena level opens";
    }
  }
}

TEST(ShootingScreenButtons, SwitchesChargesAndTheGunChangeGate) {
  ScreenWorld w;
  Player* player = w.Start(3, 2, [] {
    SaveDataCom& save = SaveDataCom::Instance();
    save.MuteEffect = false;
    save.VibrateState = true;
    save.ShootingBullet = 2;
    save.HaveComputeEnterGame = false;
  });
  ASSERT_NE(player, nullptr);
  ShootingUI* s = w.screen;
  SaveDataCom& save = SaveDataCom::Instance();
  std::vector<bool> icons;
  for (auto& b : s->bullets) icons.push_back(b->activeSelf());
  EXPECT_EQ(icons, (std::vector<bool>{true, true, false, false}));

  struct Flip {
    const char* what;
    void (ShootingUI::*action)();
    bool mute, vibrate;
  };
  // Each row starts from the state the one before left, and flips one setting while the other must
  // hold. The last row leaves the sound on and the vibration off.
  for (const Flip& f : {Flip{"sound off", &ShootingUI::VolumeSwitch, true, true},
                        Flip{"vibration off", &ShootingUI::VibrageSwitch, true, false},
                        Flip{"sound on", &ShootingUI::VolumeSwitch, false, false}}) {
    SCOPED_TRACE(f.what);
    (s->*f.action)();
    EXPECT_EQ(save.MuteEffect, f.mute);
    EXPECT_EQ(save.VibrateState, f.vibrate);
    EXPECT_EQ(s->volumeOn->activeSelf(), !f.mute);
    EXPECT_EQ(s->volumeOff->activeSelf(), f.mute);
    EXPECT_EQ(s->vibrateOn->activeSelf(), f.vibrate);
    EXPECT_EQ(s->vibrateOff->activeSelf(), !f.vibrate);
  }

  // The on and off icons swap with the setting, so the tap goes to their parent, which is there in
  // both states.
  engine::Entity& volumeButton = s->volumeOn->transform().parent()->entity();
  EXPECT_FALSE(volumeButton.activeInHierarchy()) << "the switches wait behind the settings switch";
  w.Tap(s->settingButton->entity());
  ASSERT_TRUE(volumeButton.activeInHierarchy());
  w.Tap(volumeButton);
  // The flips above ended with the sound on, so a single tap through the real pointer input mutes
  // it.
  EXPECT_TRUE(save.MuteEffect) << "a tap on the sound switch";
  w.Tap(s->settingButton->entity());
  EXPECT_FALSE(volumeButton.activeInHierarchy());

  w.Tap(*s->ChangeGun);
  EXPECT_EQ(player->ShootUI->entity().Get<engine::ui::UiGroup>()->alpha(), 1.0f)
      << "before the merge tutorial is done the gun-change button does nothing";

  player->StartRunningEvent.Raise();
  s->SelectSuperGuns(0);
  // The refused call must cost nothing: both bullets are still there for the same call after the
  // run stops.
  EXPECT_EQ(save.ShootingBullet, 2) << "no super gun while running";
  player->StopRunningEvent.Raise();
  s->SelectSuperGuns(0);
  // The accepted call spends one bullet, 2 to 1, so the second icon goes dark while the super gun
  // is in use.
  EXPECT_EQ(save.ShootingBullet, 1);
  EXPECT_TRUE(player->isUsingSuperGun);
  EXPECT_FALSE(s->bullets[1]->activeSelf());
}

}  // namespace
