// Spawners: how many copies come when, under which names, alone or in step with a rotator.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "shooting/levels/BulleyeRoll.h"
#include "shooting/levels/InstantiationObjMananger.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/TweenMananger.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using motion_test::kStep;
using std::chrono::seconds;

class Spawners : public ::testing::Test {
 protected:
  void SetUp() override {
    shelf = engine::Entity::Create("Shelf");
    for (const char* name : {"Bottle", "Can"}) {
      engine::Entity* t = engine::Entity::Create(name, &shelf->transform());
      t->transform().SetLocalPosition({2, 1, 0});
      t->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
      t->SetActive(false);
      templates.push_back(t);
    }
    // The wall clock reads second 40 at the start; tests move it.
    wall = std::chrono::system_clock::time_point{} + seconds(40);
    BulleyeRoll::Now = [this] { return wall; };
  }
  // The copies: everything on the shelf but the templates.
  std::vector<engine::Entity*> Copies() const {
    std::vector<engine::Entity*> out;
    for (engine::Transform* t : shelf->transform().children())
      if (t->entity().name() != "Bottle" && t->entity().name() != "Can") out.push_back(&t->entity());
    return out;
  }
  BulleyeRoll* Spawner(GamEnum::InsTanceType type, float every) {
    BulleyeRoll* b = engine::Entity::Create("Spawner")->Add<BulleyeRoll>();
    b->InsTanceType = type;
    b->InstacneTime = every;
    for (engine::Entity* t : templates) b->target.emplace_back(t);
    return b;
  }

  motion_test::Clock clock;
  engine::Entity* shelf = nullptr;
  std::vector<engine::Entity*> templates;
  std::chrono::system_clock::time_point wall;
};

TEST_F(Spawners, InstanceAllMakesOneCopyOfEveryTemplateAtOnceThenEveryInterval) {
  Spawner(GamEnum::InsTanceType::InstanceAll, 3);
  const std::vector<std::pair<double, size_t>> counts = {{0.1, 2}, {2.9, 2}, {3.1, 4}, {5.9, 4}, {6.1, 6}, {9.1, 8}};
  for (auto [at, n] : counts) {
    clock.To(kStep + at);
    EXPECT_EQ(Copies().size(), n) << at;
  }
  // Every copy is shown, placed and scaled like its template, under the template's parent.
  for (engine::Entity* c : Copies()) {
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform().localPosition(), engine::Vector3(2, 1, 0));
    EXPECT_EQ(c->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  }
}

TEST_F(Spawners, RandomOneMakesOneCopyOfOneTemplate) {
  Spawner(GamEnum::InsTanceType::RandomOne, 1);
  clock.To(kStep + 20.1);
  const std::vector<engine::Entity*> copies = Copies();
  EXPECT_EQ(copies.size(), 21u);
  int bottles = 0;
  for (engine::Entity* c : copies) bottles += c->name().find("Bottle") != std::string::npos;
  EXPECT_GT(bottles, 0);
  EXPECT_LT(bottles, 21);
}

// A copy's name: the seconds since the spawner started (second of the minute, so it may be
// negative), the engine's name of the copy, and a number 0-99; each name is also appended to the
// names listed for it.
TEST_F(Spawners, CopiesGetNamesOfTheirOwn) {
  engine::Entity* label = engine::Entity::Create("Label");
  BulleyeRoll* b = Spawner(GamEnum::InsTanceType::InstanceAll, 1);
  b->childNeedChangeName.emplace_back(label);
  clock.To(kStep + 0.1);
  wall += seconds(25);  // second 5 of the next minute: 5 - 40
  clock.To(kStep + 1.1);
  const std::vector<engine::Entity*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  const std::regex first("0(Bottle|Can)([0-9]|[1-9][0-9])");
  const std::regex later("-35(Bottle|Can)([0-9]|[1-9][0-9])");
  std::string appended;
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_TRUE(std::regex_match(copies[i]->name(), i < 2 ? first : later)) << copies[i]->name();
    appended += copies[i]->name();
  }
  EXPECT_EQ(label->name(), "Label" + appended);
}

// The names read the game's wall clock (set by --now and advancing with the run), so two runs
// from the same clock name their copies alike.
TEST_F(Spawners, NamesReadTheGamesClock) {
  BulleyeRoll::Now = BulleyeRoll::WallClock;
  int64_t ticks = 0;
  int offset = 0;
  ASSERT_TRUE(engine::Clock::ParseIso("2026-12-18T10:00:50+01:00", ticks, offset));
  engine::Clock::Set(ticks, offset);
  Spawner(GamEnum::InsTanceType::InstanceAll, 15);
  clock.To(kStep + 15.1);  // second 5 of the next minute: 5 - 50
  const std::vector<engine::Entity*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  for (size_t i = 0; i < copies.size(); ++i)
    EXPECT_EQ(copies[i]->name().rfind(i < 2 ? "0" : "-45", 0), 0u) << copies[i]->name();
  engine::Clock::SetToSystemTime();
}

// Put away with its barrier (the pool hides it), a spawner makes nothing: copies under a hidden
// parent would never run and never leave. Shown again, it goes on.
TEST_F(Spawners, AHiddenSpawnerMakesNoCopies) {
  BulleyeRoll* b = Spawner(GamEnum::InsTanceType::InstanceAll, 1);
  clock.To(kStep + 1.1);
  ASSERT_EQ(Copies().size(), 4u);
  b->entity().SetActive(false);
  clock.To(kStep + 4.1);
  EXPECT_EQ(Copies().size(), 4u);
  b->entity().SetActive(true);
  clock.To(kStep + 5.1);
  EXPECT_EQ(Copies().size(), 6u);
}

TEST_F(Spawners, InStepWithTheRotatorOneSpawnPerForwardTurn) {
  engine::Entity* e = engine::Entity::Create("Gate");
  ObjectRotate* r = e->Add<ObjectRotate>();
  r->M_Rotate = GamEnum::RotateType::Y;
  r->IsRotation = GamEnum::LoopMode::ClockwiseOrAnticlockwise;
  r->RoatateAngle = 90;
  r->RotateTime = 1;
  InstantiationObjMananger* m = e->Add<InstantiationObjMananger>();
  m->inversionMananger = true;
  m->InsTanceType = GamEnum::InsTanceType::RandomOne;
  m->InstacneTime = 3;
  m->target.emplace_back(templates[0]);
  // Forward turns end at 1, 3, 5, 7 s (each return takes 1 s): the first spawn comes at once,
  // the later ones 3 s after their turn's end, the delays overlapping.
  const std::vector<std::pair<double, size_t>> counts = {{0.9, 0}, {1.1, 1}, {5.9, 1}, {6.1, 2}, {8.1, 3}, {10.1, 4}};
  for (auto [at, n] : counts) {
    clock.To(at);
    EXPECT_EQ(Copies().size(), n) << at;
  }
}

TEST_F(Spawners, WithoutTheRotatorLinkItSpawnsOnItsTimer) {
  InstantiationObjMananger* m = engine::Entity::Create("Gate")->Add<InstantiationObjMananger>();
  m->InsTanceType = GamEnum::InsTanceType::InstanceAll;
  m->InstacneTime = 2;
  for (engine::Entity* t : templates) m->target.emplace_back(t);
  clock.To(kStep + 4.1);
  EXPECT_EQ(Copies().size(), 6u);
}

}  // namespace
