// The super gun from the choice to the normal gun's return: the model in the hand, the skill
// shot that stops the waves, the skill event, the next wave, the run and the gate open again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/LevelData.h"
#include "tests/shooting/play/GunWorld.h"

namespace {
using GamEnum::eLevelType;

// Notes when the player raises its skill event.
class SkillWatch : public engine::Component {
 public:
  int raised = 0;
  void Note() { ++raised; }
};

TEST(SuperGun, TheChosenModelTakesTheHandAndTheGunStays) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, gun_test::kPistol, [&] { w.TargetWave(12); });
  ASSERT_TRUE(p);
  EXPECT_GE(p->allSuperGuns.size(), 2u);
  GunsBasic* gun = p->GunUsing.get();
  p->ChangeToSuperGuns(1);
  w.Frames(1);
  EXPECT_TRUE(p->isUsingSuperGun);
  ASSERT_TRUE(p->superGun);
  EXPECT_EQ(p->superGun->name(), "1");
  ASSERT_EQ(p->gunLocation->children().size(), 1u);
  EXPECT_EQ(&p->gunLocation->children()[0]->entity(), p->superGun.Get());
  EXPECT_EQ(p->GunUsing.get(), gun);
  // A number with no template takes the last super gun again.
  p->ChangeToSuperGuns(99);
  w.Frames(1);
  ASSERT_TRUE(p->superGun);
  EXPECT_EQ(p->superGun->name(), "1");
  EXPECT_EQ(p->gunLocation->children().size(), 1u);
}

TEST(SuperGun, TheSkillShotRunsToTheNextWaveAndGivesTheNormalGunBack) {
  gun_test::World w;
  SkillWatch* watch = nullptr;
  BreakableItem* crate = nullptr;
  Player* p = w.Start(eLevelType::Normal, gun_test::kPistol, [&] {
    w.TargetWave(12);
    w.TargetWave(22);
    watch = engine::Entity::Create("Watch")->Add<SkillWatch>();
  });
  ASSERT_TRUE(p && watch);
  // Made while the player lives: it joins the skill event.
  crate = gun_test::BreakableBox("Diamond", 40);
  p->RealiseSkillEvent.Add(CallBack<>(watch, &SkillWatch::Note));
  p->ChangeToSuperGuns(0);
  WaveMananger* registry = WaveMananger::Get();
  const int index = registry->GetCurrentIndex(0);
  w.Press();
  w.Release();
  EXPECT_TRUE(p->handleInput());
  EXPECT_EQ(watch->raised, 0);
  // The blast, then the skill event and the next wave; the normal gun is back at once.
  w.Frames(60);
  EXPECT_EQ(watch->raised, 1);
  EXPECT_TRUE(crate->isBroken);
  EXPECT_EQ(registry->GetCurrentIndex(0), index + 1);
  EXPECT_FALSE(p->isUsingSuperGun);
  ASSERT_TRUE(p->GunUsing);
  EXPECT_EQ(p->GunUsing->curGunType, GamEnum::eGunType::Pistol);
  EXPECT_TRUE(p->handleInput());
  // 0.7 s later the run starts; 0.5 s later it arrives and the gate opens.
  w.Frames(42 + 32);
  EXPECT_NEAR(p->transform().position().z, 10, 1e-3);
  EXPECT_FALSE(p->handleInput());
  // The next press is a normal shot again.
  w.Frames(40);
  const int score = static_cast<int>(w.results().Score);
  w.Tap();
  EXPECT_GT(w.results().Score, score);
}

TEST(SuperGun, ReleasingTheSkillPressNeverReachesTheGun) {
  // A sniper would reopen the gate on a release without an aim; held past the blast, the fresh
  // gun would see a release it never saw pressed.
  for (const int holdFrames : {10, 80}) {
    gun_test::World w;
    Player* p = w.Start(eLevelType::Normal, gun_test::kSniper, [&] {
      w.TargetWave(12);
      w.TargetWave(22);
    });
    ASSERT_TRUE(p);
    p->ChangeToSuperGuns(0);
    w.Press();
    w.Frames(holdFrames);
    w.Release();
    EXPECT_TRUE(p->handleInput()) << "held " << holdFrames << " frames";
    w.Frames(150);
    EXPECT_FALSE(p->handleInput());
    EXPECT_NEAR(p->transform().position().z, 10, 1e-3);
  }
}

TEST(SuperGun, TheSkillShotOnTheLastWaveWinsTheLevel) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, gun_test::kPistol, [&] { w.TargetWave(12); });
  ASSERT_TRUE(p);
  w.manager().WaveLevelData->waveDatas.resize(static_cast<size_t>(WaveMananger::Get()->GetCurrentIndex(0) - 1));
  p->ChangeToSuperGuns(0);
  w.Tap();
  w.Frames(62);
  EXPECT_EQ(w.log->Count("GameOver won"), 1);
  EXPECT_EQ(w.results().Score, 3);
  EXPECT_TRUE(p->particleObjs->activeSelf());
  EXPECT_FALSE(p->isUsingSuperGun);
}

}  // namespace
