// The sniper prototype's pieces on its own scene: a reset calls off the bullet's pending give-up,
// impacts and shells go after 10 s, the targets' reactions, the gun change, and missing pieces
// logged instead of faulting.
#include <gtest/gtest.h>

#include "content/scenes/SniperScene.h"
#include "content/templates/SniperTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "shooting/play/Bullet.h"
#include "shooting/play/Gun.h"
#include "shooting/play/GunBehaviour.h"
#include "shooting/play/GunsManager.h"
#include "shooting/play/Hittable.h"
#include "shooting/play/Sniper.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

// Loads the sniper scene in a headless world, finds its Sniper and drives the rig through the gun
// behaviour and guns manager it holds. The tests call the pieces directly, then let time pass and
// look at what is left in the scene. Waits are given in game seconds and turned into fixed frames
// at the time scale in force when the wait begins, so a slow-motion scale must be set before the
// wait: one second at scale 0.2 takes 300 frames, plus 2 spare ones.
class SniperPrototype : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, which is why the bodies use the rig and
  // its two parts without checking them again.
  void SetUp() override {
    engine::Scenes::Load(content::sniper_scene::kScene);
    w.Frames(3);
    rig = engine::FindFirst<Sniper>();
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->gunBehaviour && rig->gunsManager);
  }
  // Game seconds at the present time scale.
  void Seconds(float s) { w.Frames(static_cast<int>(s / engine::Time::timeScale() * 60.0f) + 2); }

  World w;
  // Points into the scene held by the world above and owns nothing.
  Sniper* rig = nullptr;
};

TEST_F(SniperPrototype, AResetCallsOffTheBulletsPendingGiveUp) {
  engine::Entity* bullet = rig->gunBehaviour->GetBullet();
  ASSERT_NE(bullet, nullptr);
  bullet->SetActive(true);  // the shot: its give-up is now pending
  Bullet* b = bullet->Get<Bullet>();
  b->Show();  // a strike resets at once
  EXPECT_FALSE(bullet->activeSelf());
  engine::Time::SetTimeScale(0.2f);  // a next shot's slow motion
  // Twice the give-up delay in game time, so a give-up left over from the first shot would have
  // come due by now and shown itself in the time scale.
  Seconds(b->showTime * 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f) << "no stale give-up reset the time scale";
  engine::Time::SetTimeScale(1);
}

TEST_F(SniperPrototype, ImpactsAndShellsGoAfterTenSeconds) {
  // Held by Ref because the test outlives the entity: the Ref reads as null once the impact is
  // gone, where a plain pointer would dangle.
  engine::Ref<engine::Entity> impact(engine::Clone(*engine::Templates::Get(content::kSniperImpact)));
  Gun* gun = engine::FindFirst<Gun>();
  ASSERT_NE(gun, nullptr);
  // Counted first because the gun may have other children; the shell is recognised only as one
  // more than before.
  const size_t before = gun->transform().childCount();
  gun->ThrowShell();
  ASSERT_EQ(gun->transform().childCount(), before + 1);
  // The two waits bracket the 10 s limit. This one runs 572 frames, about 9.5 s, and the next adds
  // 62, which makes about 10.6 s.
  Seconds(9.5f);
  EXPECT_TRUE(impact.Get());
  EXPECT_EQ(gun->transform().childCount(), before + 1);
  Seconds(1);
  EXPECT_FALSE(impact.Get());
  EXPECT_EQ(gun->transform().childCount(), before);
}

TEST_F(SniperPrototype, TargetsReactByTheirMode) {
  engine::Ref<engine::Entity> rock(engine::FindByName("Rock")), jar(engine::FindByName("Jar")),
      plate(engine::FindByName("Plate"));
  ASSERT_TRUE(rock && jar && plate);
  const engine::Vector3 rockAt = rock->transform().position();
  rock->Get<Hittable>()->Strike();
  jar->Get<Hittable>()->Strike();
  plate->Get<Hittable>()->Strike();
  // No frame has passed since the strike, so the swap from the whole jar to the broken one has to
  // happen inside Strike itself.
  EXPECT_FALSE(jar->transform().Child("Alive")->entity().activeSelf());
  EXPECT_TRUE(jar->transform().Child("Dead")->entity().activeSelf());
  Seconds(0.6f);  // the plate falls at 200 degrees a second
  // At that speed 0.6 s would turn the plate 120 degrees, so a reading near 90 shows that the fall
  // stops there. One frame turns it about 3.3 degrees, which the tolerance of 4 covers.
  EXPECT_NEAR(plate->transform().localEulerAngles().x, 90.0f, 4.0f);
  Seconds(2.1f);
  EXPECT_FALSE(jar.Get()) << "broken and gone after 2 s";
  EXPECT_FALSE(plate.Get()) << "down and gone";
  ASSERT_TRUE(rock.Get()) << "a knock-out target shrugs the hit off";
  EXPECT_EQ(rock->transform().position(), rockAt);
}

TEST_F(SniperPrototype, ChangingGunsSetsTheSightAndGoesBackToThePrevious) {
  GunsManager* guns = rig->gunsManager.Get();
  GunBehaviour* behaviour = rig->gunBehaviour.Get();
  engine::Entity* first = guns->currentGun.Get();
  // The third child of the guns manager is the gun with the scope.
  engine::Entity* scoped = &guns->transform().GetChild(2)->entity();
  guns->ChangeGun(scoped);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(scoped->activeSelf());
  EXPECT_EQ(behaviour->affectedCam.Get(), behaviour->scopeCamera.Get());
  EXPECT_NEAR(behaviour->finalFieldOfView, 16.1f, 0.05f);
  EXPECT_EQ(behaviour->GetBullet(), behaviour->bullets[1].Get());
  // Without an argument ChangeGun takes up the gun held before, and the field of view must return
  // with it.
  guns->ChangeGun();
  EXPECT_EQ(guns->currentGun.Get(), first);
  EXPECT_NEAR(behaviour->finalFieldOfView, 42.1f, 0.05f);
}

TEST_F(SniperPrototype, MissingPiecesAreLoggedNotFaulted) {
  // The pieces this test takes away.
  const ExpectFaults provoked{"GunBehaviour: no sight overlay 2", "GunBehaviour: no bullet 1",
                              "Sniper: no bullet to fire", "Hittable: Lone has no parent to blow apart",
                              "Hittable: Lone lacks its \"Alive\" or \"Dead\" child"};
  engine::LogCapture log;
  log.SetQuiet(true);
  GunBehaviour* behaviour = rig->gunBehaviour.Get();
  // With both lists empty, each index the gun's sight mode asks for is out of range.
  behaviour->aimers.clear();
  behaviour->bullets.clear();
  GunData data;
  data.gunSightMode = "DoubleScope";
  // DoubleScope asks for overlay 2 and bullet 1, which are the numbers the two messages must name.
  behaviour->SetGunBehaviour(rig->gunsManager->currentGun.Get(), data);
  EXPECT_TRUE(log.ContainsError("no sight overlay 2"));
  EXPECT_TRUE(log.ContainsError("no bullet 1"));
  behaviour->Fire();
  rig->OnTouchPanelDown(nullptr);
  // The press is held for 90 frames before the release, and both touch handlers are called without
  // event data.
  w.Frames(90);
  rig->OnTouchPanelUp(nullptr);
  w.Frames(3);
  EXPECT_TRUE(log.ContainsError("Sniper: no bullet to fire"));

  // Made with neither parent nor children, so one entity serves both messages: the first strike,
  // in the default mode, looks for a parent, and the second, in Broke mode, looks for the two
  // children.
  engine::Entity* lone = engine::Entity::Create("Lone");
  lone->Add<Hittable>()->Strike();
  EXPECT_TRUE(log.ContainsError("has no parent"));
  lone->Get<Hittable>()->mode = Hittable::Mode::Broke;
  lone->Get<Hittable>()->Strike();
  EXPECT_TRUE(log.ContainsError("lacks its \"Alive\" or \"Dead\" child"));
}

}  // namespace
