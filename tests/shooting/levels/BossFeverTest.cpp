// The boss fever on the first shooting scene: its events on a timeline of game and real time,
// the slow motion, sky, ambient light, zoom and gun volume during and after it, the boss-combo
// hits, the boss wave's barrier, the stamina pause, and a fever cut short by leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/ShootingTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "foundation/Configuration.h"
#include "foundation/SwitchScene.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelBarrierRenderCollection.h"
#include "tests/shooting/levels/BossWorld.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

using boss_test::Timeline;
using engine::Color;
using engine::Vector3;
using shooting_test::World;

// Plays a boss kill through from the killing hit to the win or the next wave, on two clocks that
// part while the game is slowed. Level builds a fresh world, places the waves and notes the
// untouched sky and ambient light; KillBoss zeroes the timeline and deals the blow; RealSeconds
// then moves time on. The tests check the recorded event lines, the time scale, the camera's view,
// the light, the sky tint and the gun volume. Level has to run before the other helpers, since it
// fills the pointers they use.
constexpr float kFever = 2.0f;

// Compares red, green and blue to within 0.01 and leaves alpha out, so the alpha of 1 in the
// half-dark sky colour of the first test plays no part.
bool Near(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

class BossFeverTest : public ::testing::Test {
 protected:
  // A level of `waves` hand-placed waves, the boss on wave `bossWave`, whose barrier (when it
  // has one) is two pre-cut boxes.
  void Level(int waves, int bossWave, int shootingLevel) {
    // These items belong to the previous world, so the pointers are dropped before it goes.
    barrierItems.clear();
    // Destroys the old world first; the assignment below would otherwise construct the new one
    // while the old one still existed.
    w.reset();
    w = std::make_unique<World>();
    // Set before the load and the kill, because the fever's hint depends on it: level 2 shows the
    // hint, level 3 does not.
    SaveDataCom::Instance().shootingLevel = shootingLevel;
    player = w->Load([&] {
      manager = GameManager::Instance();
      manager->LevelType = GamEnum::eLevelType::Normal;
      // The expected timelines hold these 2 s as fixed text (0.40 game, 2.00 real), so changing
      // kFever means changing those strings too.
      manager->Config->FeverTimeLength = kFever;
      World::HandPlacedWaves();
      for (int id = 1; id <= waves; ++id) Wave(id, id == bossWave);
      manager->WaveLevelData.emplace();
      // The number of entries decides what follows the death of a boss on wave 1: with 1 entry the
      // level is won, with 2 the next wave opens.
      manager->WaveLevelData->waveDatas.resize(static_cast<size_t>(waves));
    });
    ASSERT_NE(player, nullptr);
    gun = World::GiveStandInGun(*player);
    engine::Entity* sound = engine::Entity::Create("GunSound");
    engine::KeepAcrossScenes(sound);
    gunSound = sound->Add<engine::AudioSource>();
    gun->audioSource = gunSound;
    rec = Timeline::Listen(*player, {EventTypeEnum::FeverGuide, EventTypeEnum::FeverTime, EventTypeEnum::WhiteScreen,
                                     EventTypeEnum::GameOver, EventTypeEnum::GenerateNextTarget});
    w->Frames(6);
    camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
    // Read once the scene has run a few frames and before any kill, as the values to compare with
    // after a fever.
    sky0 = engine::RenderSettings::skybox()->GetColor("_Tint");
    ambient0 = engine::RenderSettings::ambientColor();
  }

  void Wave(int id, bool isBoss) {
    BossTarget* target = boss_test::PlaceTargetWave(id, isBoss);
    LevelBasic* wave = target->ParentLevelBasic.Get();
    if (isBoss) {
      boss = target;
      engine::Entity* barrier = engine::Entity::Create("BossBarrier", &wave->Barrier.Get()->transform());
      auto* parts = barrier->Add<LevelBarrierRenderCollection>();
      for (float x : {-1.0f, 1.0f}) barrierItems.push_back(BarrierBox(barrier, x)->Get<BreakableItem>());
      // Collect comes after both boxes hang under the barrier; called earlier it could not find
      // the two parts asserted next.
      parts->Collect();
      ASSERT_EQ(parts->barrierShatter.size(), 2u);
      wave->BarrierObj = barrier;
    }
  }

  // A barrier piece: a pre-cut disc of the target template, without hit points.
  static engine::Entity* BarrierBox(engine::Entity* parent, float x) {
    engine::Entity* piece =
        engine::Clone(*engine::Templates::Get(std::string(content::kTargetFolder) + "/" + content::TargetNames()[1]),
                      &parent->transform());
    piece->transform().SetLocalPosition(Vector3(x, 0, 0));
    engine::DestroyNow(piece->Get<BossTarget>());
    ShatterTool* tool = piece->GetInChildren<ShatterTool>(true);
    tool->entity().SetTag("Barrier");
    // The cut is centred on the piece's world position, so the piece has to be moved into place
    // before this call.
    tool->Shatter(piece->transform().position());
    return piece;
  }

  // Kills the boss (its line's current wave) with one hit.
  void KillBoss() {
    // Starting the clock right before the hit makes the kill 0.00/0.00 in the recorded lines.
    rec->Start();
    boss->LostBlood(1e6f);
  }
  // Durations are real time: during the fever, at a scale of 0.2, one second here moves the game
  // on by only 0.2 s.
  void RealSeconds(float seconds) { boss_test::RealSeconds(*w, seconds); }

  // Held by pointer because two tests call Level in a loop and need a new world each time. The raw
  // pointers below lead into the current world and are stale once Level replaces it.
  std::unique_ptr<World> w;
  Player* player = nullptr;
  GameManager* manager = nullptr;
  shooting_test::StandInGun* gun = nullptr;
  engine::AudioSource* gunSound = nullptr;
  Timeline* rec = nullptr;
  BossTarget* boss = nullptr;
  std::vector<BreakableItem*> barrierItems;
  engine::Camera* camera = nullptr;
  Color sky0, ambient0;
};

TEST_F(BossFeverTest, ABossOnTheLastWaveSlowsDarkensZoomsAndThenWinsTheLevel) {
  // A single wave makes the boss the last target, and level 5 lies beyond the levels with the
  // hint.
  Level(1, 1, 5);
  KillBoss();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
  EXPECT_FLOAT_EQ(gunSound->volume(), 0.5f);
  for (BreakableItem* item : barrierItems) EXPECT_TRUE(item->isBroken) << "the boss's barrier shatters at once";
  ASSERT_NE(boss->_DieEff.Get(), nullptr);
  EXPECT_TRUE(boss->_DieEff->entity().activeSelf()) << "the boss glows";
  EXPECT_FALSE(boss->entity().Get<BreakableItem>()->isBroken) << "the boss itself stays whole in the fever";

  RealSeconds(0.6f);  // the fades take 0.5 s of real time although the game runs at a fifth
  EXPECT_NEAR(camera->fieldOfView, 45, 0.01f);
  EXPECT_TRUE(Near(engine::RenderSettings::ambientColor(), Color::Black()));
  const Color half(sky0.r * 0.5f, sky0.g * 0.5f, sky0.b * 0.5f, 1);
  EXPECT_TRUE(Near(engine::RenderSettings::skybox()->GetColor("_Tint"), half));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);

  // Together with the 0.6 s above this reaches 6.6 s after the kill, well past the win at 4.50.
  RealSeconds(kFever + 4);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(gunSound->volume(), 1.0f);
  EXPECT_NEAR(camera->fieldOfView, 60, 0.01f);
  EXPECT_TRUE(Near(engine::RenderSettings::ambientColor(), Color::White())) << "white, not the scene's own light";
  EXPECT_TRUE(Near(engine::RenderSettings::skybox()->GetColor("_Tint"), sky0));
  EXPECT_TRUE(boss->entity().Get<BreakableItem>()->isBroken);
  EXPECT_NEAR(boss->transform().localScale().x, 1.3f, 1e-3f) << "swollen before it broke";
  // Two real seconds of fever hold 0.4 s of game time; the finale then runs on game time at
  // normal speed: 0.5 s swell, 0.5 s shake, the flash, 1.5 s, the win.
  EXPECT_EQ(rec->lines, (std::vector<std::string>{
                            "0.00/0.00 FeverTime on",
                            "0.40/2.00 running",
                            "1.40/3.00 WhiteScreen",
                            "1.40/3.00 FeverTime off",
                            "2.90/4.50 GameOver won",
                        }));
}

TEST_F(BossFeverTest, TheHintOnlyInTheFirstTwoLevelsAndABossBeforeTheLastWaveGoesOn) {
  struct Case {
    int shootingLevel;
    int waves;
    std::vector<std::string> lines;
  };
  // Each line gives game seconds, then real seconds since the kill, then the event. The 2 s fever
  // at a fifth of the speed yields 0.4 s of game time, so from its end on the two clocks stay 1.6
  // s apart: 0.40/2.00, 1.40/3.00, 2.90/4.50.
  const std::vector<Case> cases = {
      {2,
       1,
       {"0.00/0.00 FeverGuide on", "0.00/0.00 FeverTime on", "0.40/2.00 FeverGuide off", "0.40/2.00 running",
        "1.40/3.00 WhiteScreen", "1.40/3.00 FeverTime off", "2.90/4.50 GameOver won"}},
      {3,
       2,
       {"0.00/0.00 FeverTime on", "0.40/2.00 running", "1.40/3.00 WhiteScreen", "1.40/3.00 FeverTime off",
        "2.90/4.50 GenerateNextTarget 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.shootingLevel));
    Level(c.waves, 1, c.shootingLevel);
    KillBoss();
    // Stops 5 s after the kill: past the last expected line at 4.50, but before the run to wave 2
    // starts at 5.20 real, so no arrival is in the lines yet.
    RealSeconds(kFever + 3);
    EXPECT_EQ(rec->lines, c.lines);
    if (c.waves > 1) {
      // The index is the number of the next wave to open: 2 while the boss of wave 1 stands, 3
      // once wave 2 is up.
      EXPECT_EQ(WaveMananger::Get()->GetCurrentIndex(0), 3) << "wave 2 opened";
      RealSeconds(3);
      // The run starts 0.7 s after the opening (3.60) and covers the 10 m to wave 2 at 20 m/s.
      EXPECT_EQ(rec->lines.back(), "4.10/5.70 arrived");
    }
  }
}

TEST_F(BossFeverTest, EveryHitOnTheDeadBossInTheFeverIsACombo) {
  Level(1, 1, 5);
  manager->HitBossTime = 0;
  int combos = 0;
  struct Counter : engine::Component {
    int* n = nullptr;
    void Add() { ++*n; }
  };
  auto* counter = engine::Entity::Create("Counter")->Add<Counter>();
  counter->n = &combos;
  // Listening starts before the kill, so the count of 7 below also shows that the killing hit
  // itself sends no BossCombo.
  EventCenter::AddListener(EventTypeEnum::BossCombo, CallBack<>(counter, &Counter::Add));
  KillBoss();
  for (int hit = 0; hit < 7; ++hit) {
    EXPECT_EQ(boss->LostBlood(5), 0.0f);
    w->Frames(3);
  }
  EXPECT_EQ(combos, 7);
  EXPECT_EQ(manager->HitBossTime, 8) << "the killing hit and the seven after it";
}

TEST_F(BossFeverTest, TheFeversEndWaitsForTheStaminaPause) {
  Level(1, 1, 5);
  TiliManager* meter = TiliManager::Find();
  ASSERT_NE(meter, nullptr);
  KillBoss();
  RealSeconds(1);
  // Taking away all the stamina there is brings it to 0, which pauses the game halfway through the
  // 2 s fever.
  meter->AddTili(-TiliManager::tili());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // Now 3 s after the kill, so the fever's end at 2 s has fallen inside the pause.
  RealSeconds(kFever);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the fever's end leaves the pause in place";
  // Closing the offer must give 1, not the 0.2 that applied when the pause began, as the fever has
  // ended meanwhile.
  meter->CloseOffer();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BossFeverTest, LeavingMidFeverPutsSpeedLightSkyViewAndVolumeBack) {
  for (bool sceneLeft : {false, true}) {
    SCOPED_TRACE(sceneLeft ? "the scene is left" : "the boss goes away");
    Level(1, 1, 5);
    KillBoss();
    RealSeconds(0.3f);  // halfway through the fades
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // The shared pointer keeps this material alive and at hand, so its tint can still be read
    // after the scene has been replaced.
    std::shared_ptr<engine::Material> sky = engine::RenderSettings::skybox();
    if (sceneLeft)
      engine::Scenes::Load(SwitchScene::kLoadingScene, engine::LoadMode::Replace);
    else
      engine::DestroyNow(&boss->entity());
    w->Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // A fever cut short returns to the light noted at the start, unlike one that runs to its end,
    // which leaves white.
    EXPECT_TRUE(Near(engine::RenderSettings::ambientColor(), ambient0));
    EXPECT_TRUE(Near(sky->GetColor("_Tint"), sky0));
    if (!sceneLeft) {
      // (Leaving the scene takes the gun and its sounds with it.)
      EXPECT_FLOAT_EQ(gunSound->volume(), 1.0f);
      EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
      // Longer than the 0.5 s fades, so a zoom or light fade that had survived the boss would show
      // up here.
      RealSeconds(1);
      EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f) << "no zoom left running";
      EXPECT_TRUE(Near(engine::RenderSettings::ambientColor(), ambient0));
    }
  }
}

}  // namespace
