// The break: the object hidden, its pieces shown where it stands and blasted apart in the x-y
// plane, once per reset; the pay for diamonds and bullets; the pieces parked 3 s later; the
// super gun's blast.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderBox.h"
#include "engine/physics/RigidBody.h"
#include "foundation/GameManager.h"
#include "shooting/levels/WaveDataAwared.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/levels/BreakWorld.h"
#include "tests/shooting/levels/WaveWorld.h"

namespace {

using break_test::Breakable;
using break_test::Live;
using engine::Vector3;
using engine::physics::RigidBody;

class BreakableItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b = w.Make("Target");
    // A second collider under the same parent (a hit zone) goes off with the object.
    zone = engine::Entity::Create("DoubleAwardArea", &b.root->transform());
    zoneBox = zone->Add<engine::physics::ColliderBox>();
    zoneBox->SetTrigger(true);
    b.tool->Shatter(Vector3(0, 1, 10));
    pieces = Live(b.tool->allSmallObjs);
    ASSERT_GE(pieces.size(), 8u);
    EventCenter::AddListener(EventTypeEnum::LevelAweradShowReset, CallBack<>(&Count));
    resets = 0;
  }
  static void Count() { ++resets; }
  static inline int resets = 0;

  break_test::World w;
  Breakable b;
  engine::Entity* zone = nullptr;
  engine::physics::ColliderBox* zoneBox = nullptr;
  std::vector<engine::Entity*> pieces;
};

TEST_F(BreakableItemTest, TheBreakHidesTheObjectAndBlastsItsPiecesWhereItStands) {
  // The wave moved after the pre-cut: the pieces appear where the object is now.
  b.root->transform().SetPosition(Vector3(2, 1.5f, 12));
  b.mesh->transform().SetLocalEulerAngles(Vector3(0, 0, 20));
  b.item->Break();
  EXPECT_TRUE(b.item->isBroken);
  EXPECT_FALSE(b.mesh->Get<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(b.mesh->Get<engine::physics::ColliderMesh>()->enabled());
  EXPECT_FALSE(zoneBox->enabled());
  EXPECT_TRUE(b.mesh->activeSelf()) << "hidden, not deactivated";
  for (engine::Entity* p : pieces) {
    EXPECT_TRUE(p->activeSelf());
    EXPECT_LT(glm::distance(p->transform().position(), b.mesh->transform().position()), 1e-5f);
    EXPECT_LT(glm::distance(p->transform().eulerAngles(), b.mesh->transform().eulerAngles()), 1e-3f);
    EXPECT_TRUE(p->Get<engine::physics::ColliderMesh>()->convex());
    const RigidBody* body = p->Get<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(body->angularDrag(), 2.5f);
    EXPECT_EQ(body->constraints(), static_cast<unsigned>(engine::physics::kFreezePositionZ));
  }
  ASSERT_TRUE(b.item->_SmallGo.has_value());
  EXPECT_EQ(b.item->_SmallGo->size(), b.tool->allSmallObjs.size());

  // Flying apart: after a few steps the pieces have spread from the centre, in the x-y plane only.
  const Vector3 centre = b.mesh->transform().position();
  std::vector<Vector3> start;
  for (engine::Entity* p : pieces) start.push_back(p->Get<RigidBody>()->worldCenterOfMass());
  w.Frames(12);
  int outward = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Vector3 now = pieces[i]->Get<RigidBody>()->worldCenterOfMass();
    EXPECT_NEAR(now.z, start[i].z, 1e-3f) << "z is frozen";
    const Vector3 from = start[i] - centre, to = now - centre;
    if (glm::length(Vector3(to.x, to.y, 0)) > glm::length(Vector3(from.x, from.y, 0))) ++outward;
  }
  EXPECT_GT(outward, static_cast<int>(pieces.size()) / 2) << "most pieces move away from the blast";
}

TEST_F(BreakableItemTest, ASecondBreakWithoutAResetDoesNothing) {
  b.item->Break();
  w.Frames(3);
  std::vector<Vector3> v;
  for (engine::Entity* p : pieces) v.push_back(p->Get<RigidBody>()->velocity());
  b.item->Break();
  for (size_t i = 0; i < pieces.size(); ++i)
    EXPECT_EQ(pieces[i]->Get<RigidBody>()->velocity(), v[i]) << "no second blast";
}

// A part that stands only with the object (a target's post) goes with the break and comes back
// with the reset; a break that finds nothing to break leaves it standing.
TEST_F(BreakableItemTest, APartThatGoesWithTheObjectLeavesWithTheBreakAndReturnsWithTheReset) {
  const ExpectFaults declared{"BreakableItem: Bare has no shatter component to break"};
  engine::Entity* post = engine::Entity::Create("Post", &b.root->transform());
  b.item->goesWith.emplace_back(post);
  b.item->Break();
  EXPECT_FALSE(post->activeSelf()) << "nothing of the object is left standing";
  b.item->ResetToCanBreak();
  EXPECT_TRUE(post->activeSelf());

  BreakableItem* bare = engine::Entity::Create("Bare")->Add<BreakableItem>();
  engine::Entity* stand = engine::Entity::Create("Post", &bare->transform());
  bare->goesWith.emplace_back(stand);
  engine::LogCapture log;
  bare->Break();
  EXPECT_TRUE(stand->activeSelf());
}

TEST_F(BreakableItemTest, PiecesAreParkedThreeSecondsOfGameTimeAfterTheBreak) {
  b.item->Break();
  engine::Time::SetTimeScale(0.5f);  // game time: 3 s take 6 s of frames
  w.Frames(355);
  EXPECT_TRUE(b.item->_SmallGo.has_value());
  EXPECT_NE(pieces[0]->Get<RigidBody>(), nullptr);
  w.Frames(10);
  EXPECT_FALSE(b.item->_SmallGo.has_value());
  for (engine::Entity* p : pieces) {
    EXPECT_EQ(p->Get<RigidBody>(), nullptr);
    EXPECT_EQ(p->transform().position(), BreakableItem::kParkPosition);
    EXPECT_LT(glm::distance(p->transform().eulerAngles(), BreakableItem::kParkEuler), 1e-3f);
    EXPECT_TRUE(p->activeSelf()) << "parked, still in the scene";
  }
  EXPECT_EQ(Live(b.tool->allSmallObjs).size(), pieces.size()) << "kept for the next break";
}

TEST_F(BreakableItemTest, AResetParksAtOnceAndCancelsThePendingPark) {
  b.item->Break();
  w.Frames(60);
  b.item->ResetToCanBreak();
  EXPECT_FALSE(b.item->isBroken);
  EXPECT_EQ(pieces[0]->transform().position(), BreakableItem::kParkPosition);
  EXPECT_EQ(pieces[0]->Get<RigidBody>(), nullptr);
  // The pool hands the object out again: the loader turns it back on and it breaks once more,
  // reusing the same pieces.
  b.mesh->Get<engine::MeshRenderer>()->SetEnabled(true);
  b.mesh->Get<engine::physics::ColliderMesh>()->SetEnabled(true);
  b.item->Break();
  EXPECT_EQ(Live(b.tool->allSmallObjs), pieces);
  EXPECT_NE(pieces[0]->transform().position(), BreakableItem::kParkPosition);
  // 3 s after the first break the old park does not cut the new flight short.
  w.Frames(150);
  EXPECT_TRUE(b.item->_SmallGo.has_value());
  EXPECT_NE(pieces[0]->Get<RigidBody>(), nullptr);
  w.Frames(40);
  EXPECT_FALSE(b.item->_SmallGo.has_value()) << "parked 3 s after the second break";
}

TEST_F(BreakableItemTest, DiamondsAndBulletsPayOnce) {
  struct Case {
    const char* tag;
    int diamonds, bullets, resets;
  };
  const Case cases[] = {{"Diamond", 1, 0, 1}, {"Bullet", 0, 1, 0}, {"Barrier", 0, 0, 0}};
  GameManager* manager = GameManager::Instance();
  for (const Case& c : cases) {
    Breakable item = w.Make(c.tag, Vector3(0, 1, 20));
    item.tool->Shatter(Vector3(0, 1, 20));
    manager->WaveDataAwared.Diamond = 0;
    SaveDataCom::Instance().ShootingBullet = 5;
    resets = 0;
    item.item->Break();
    item.item->Break();
    EXPECT_EQ(manager->WaveDataAwared.Diamond, c.diamonds) << c.tag;
    EXPECT_EQ(SaveDataCom::Instance().ShootingBullet, 5 + c.bullets) << c.tag;
    EXPECT_EQ(resets, c.resets) << c.tag;
  }
}

TEST_F(BreakableItemTest, TheSuperGunsBlastBreaksWhatWasMadeWhileAPlayerLived) {
  engine::Entity* man = engine::Entity::Create("Player");
  Player* player = man->Add<Player>();
  const size_t before = player->RealiseSkillEvent.size();
  Breakable late = w.Make("Barrier", Vector3(0, 1, 30));
  late.tool->Shatter(Vector3(0, 1, 30));
  EXPECT_EQ(player->RealiseSkillEvent.size(), before + 1);
  engine::Entity* copy = engine::Clone(*late.root);
  EXPECT_EQ(player->RealiseSkillEvent.size(), before + 2) << "a copy joins on its own";
  engine::DestroyNow(copy);
  player->RealiseSkillEvent.Raise();
  EXPECT_TRUE(late.item->isBroken);
  engine::DestroyNow(late.root);
  EXPECT_EQ(player->RealiseSkillEvent.size(), before) << "unsubscribed when destroyed";
}

// A level's waves, the first ones built before the player: the blast breaks line 0's current
// wave (the one the shot clears), whenever its objects were made, and leaves the waves passed and
// the waves still hidden ahead as they are, breakable when their turn comes.
TEST_F(BreakableItemTest, TheSuperGunsBlastClearsTheCurrentWaveOnly) {
  const ExpectFaults declared{"BreakableItem: Breakable has no shatter component to break"};
  engine::LogCapture log;
  log.SetQuiet(true);
  struct Wave {
    LevelBasic* wave;
    Breakable target, diamond;
  };
  auto make = [this](const char* name, float z) {
    Wave v{wave_test::MakeWave(name, 0, false), w.Make("Target", Vector3(0, 1, z)),
           w.Make("Diamond", Vector3(1, 1, z))};
    v.target.root->transform().SetParent(v.wave->Target.Get());
    v.diamond.root->transform().SetParent(v.wave->Barrier.Get());
    for (Breakable* one : {&v.target, &v.diamond}) one->tool->Shatter(one->root->transform().position());
    return v;
  };
  Wave first = make("First", 10), second = make("Second", 20);  // built before the player
  Player* player = engine::Entity::Create("Player")->Add<Player>();
  Wave third = make("Third", 30);  // built ahead while the player stands
  WaveMananger* registry = WaveMananger::Get();
  registry->AddWave(1, first.wave);
  registry->AddWave(2, second.wave);
  registry->AddWave(3, third.wave);
  registry->OpenWave(0);

  // A hidden object has nothing shown to break and stays breakable.
  third.target.item->Break();
  EXPECT_FALSE(third.target.item->isBroken);
  EXPECT_TRUE(log.ContainsError("has no shatter component"));

  player->RealiseSkillEvent.Raise();
  EXPECT_TRUE(first.target.item->isBroken) << "the target in front, built before the player";
  EXPECT_TRUE(first.diamond.item->isBroken);
  for (const Wave* ahead : {&second, &third}) {
    EXPECT_FALSE(ahead->target.item->isBroken) << "a wave ahead is left whole";
    EXPECT_FALSE(ahead->diamond.item->isBroken);
  }

  // The next wave comes up; a passed wave's objects are no longer the blast's.
  first.diamond.item->ResetToCanBreak();
  registry->OpenWave(0);
  registry->ActiveWave(0);
  player->RealiseSkillEvent.Raise();
  EXPECT_FALSE(first.diamond.item->isBroken) << "the wave passed is left as it is";
  EXPECT_TRUE(second.target.item->isBroken);
  EXPECT_TRUE(second.diamond.item->isBroken);
  EXPECT_FALSE(third.target.item->isBroken);

  // The wave built ahead breaks when its turn comes, by a shot as by the blast.
  registry->OpenWave(0);
  registry->ActiveWave(0);
  third.target.item->Break();
  EXPECT_TRUE(third.target.item->isBroken);
  EXPECT_FALSE(third.target.mesh->Get<engine::MeshRenderer>()->enabled());
}

TEST_F(BreakableItemTest, NothingToBreakIsLogged) {
  const ExpectFaults declared{"BreakableItem: Bare has no shatter component to break"};
  engine::LogCapture log;
  log.SetQuiet(true);
  BreakableItem* bare = engine::Entity::Create("Bare")->Add<BreakableItem>();
  bare->Break();
  EXPECT_TRUE(log.ContainsError("has no shatter component"));
}

}  // namespace
