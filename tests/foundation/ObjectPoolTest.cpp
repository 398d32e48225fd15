#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "foundation/ObjectPool.h"
#include "tests/ExpectFaults.h"

namespace {

using engine::Entity;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// A runtime with a pool, an active template ("Spark") and an inactive one ("Hidden", as effect
// templates are often authored).
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Templates::Register("Test/Spark", [] {
      Entity* e = Entity::Create("Spark");
      Entity::Create("Child", &e->transform());
      return e;
    });
    engine::Templates::Register("Test/Hidden", [] {
      Entity* e = Entity::Create("Hidden");
      e->transform().SetLocalPosition(Vector3(0, 5, 0));
      e->SetActive(false);
      return e;
    });
    spark = engine::Templates::Get("Test/Spark");
    hidden = engine::Templates::Get("Test/Hidden");
    pool = Entity::Create("Pool")->Add<ObjectPool>();
    parent = Entity::Create("Parent");
    parent->transform().SetPosition(Vector3(10, 0, 0));
  }

  engine::Runtime rt;
  Entity* spark = nullptr;
  Entity* hidden = nullptr;
  ObjectPool* pool = nullptr;
  Entity* parent = nullptr;
};

TEST_F(ObjectPoolTest, IsTheInstanceAndSurvivesSceneChanges) {
  EXPECT_EQ(ObjectPool::Instance(), pool);
  EXPECT_TRUE(pool->entity().scene()->isPersistent());
  ObjectPool* later = Entity::Create("Pool2")->Add<ObjectPool>();
  EXPECT_EQ(ObjectPool::Instance(), later);  // a later pool replaces the instance
  engine::DestroyNow(&later->entity());
  EXPECT_EQ(ObjectPool::Instance(), nullptr);  // never created on demand
}

TEST_F(ObjectPoolTest, PositionFormsReuseTheEarliestFreeObjectAndCountNewCopies) {
  engine::LogCapture log;
  Entity* a = pool->CreateObject("BulletEff", spark, Vector3(1, 0, 0), Quaternion(1, 0, 0, 0));
  bool isnew = false;
  Entity* b = pool->CreateObject("BulletEff", spark, Vector3(2, 0, 0), Quaternion(1, 0, 0, 0), isnew);
  EXPECT_TRUE(isnew);
  Entity* c = pool->CreateObject("BulletEff", spark, Vector3(3, 0, 0), Quaternion(1, 0, 0, 0));
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(pool->ObjectsOf("BulletEff").size(), 3u);
  EXPECT_EQ(b->transform().position(), Vector3(2, 0, 0));
  EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
  EXPECT_EQ(pool->i, 3);
  std::vector<std::string> counts;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Info && line.text.rfind("实例化物体数量：", 0) == 0)
      counts.push_back(line.text);
  EXPECT_EQ(counts, (std::vector<std::string>{"实例化物体数量：0", "实例化物体数量：1", "实例化物体数量：2"}));

  // Collecting the second and the first: the earliest made comes back first, moved and active.
  pool->CollectObject(b);
  pool->CollectObject(a);
  EXPECT_FALSE(a->activeSelf());
  Entity* again = pool->CreateObject("BulletEff", spark, Vector3(7, 0, 0), Quaternion(1, 0, 0, 0), isnew);
  EXPECT_EQ(again, a);
  EXPECT_FALSE(isnew);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), Vector3(7, 0, 0));
  EXPECT_EQ(pool->CreateObject("BulletEff", spark, Vector3(0), Quaternion(1, 0, 0, 0)), b);
  EXPECT_EQ(pool->i, 3);  // reuse makes nothing
  // Keys are separate.
  EXPECT_NE(pool->CreateObject("Other", spark, Vector3(0), Quaternion(1, 0, 0, 0)), a);
}

TEST_F(ObjectPoolTest, TimeFormDoesNotActivateAndAlwaysCollects) {
  Entity* go = pool->CreateObject("Eff", hidden, 2.0f);
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->activeSelf());                           // not activated
  EXPECT_EQ(go->transform().position(), Vector3(0, 5, 0));  // the template's own placement
  EXPECT_EQ(pool->i, 0);                                    // not counted
  // Activated by the caller under some parent; collected 2 s of game time later.
  go->transform().SetParent(&parent->transform());
  go->SetActive(true);
  rt.StepSeconds(1.9);
  EXPECT_TRUE(go->activeSelf());
  rt.StepSeconds(0.2);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform().parent(), nullptr);  // detached to the root

  // Never activated: still collected. And time 0 still starts a collect.
  Entity* never = pool->CreateObject("Eff", hidden, 0.0f);
  EXPECT_EQ(never, go);  // the free one is reused
  never->SetActive(true);
  rt.StepFrames(2);
  EXPECT_FALSE(never->activeSelf());
}

TEST_F(ObjectPoolTest, ParentFormAttachesNewCopiesOnlyAndCollectsOnlyWithATime) {
  Entity* go = pool->CreateObject("Hit", hidden, &parent->transform(), 0.0f);
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(go->transform().parent(), &parent->transform());
  EXPECT_EQ(go->transform().position(), Vector3(0, 5, 0));  // world placement kept
  go->SetActive(true);
  rt.StepSeconds(10);
  EXPECT_TRUE(go->activeSelf());  // time 0: no collect; the caller must collect
  EXPECT_EQ(go->transform().parent(), &parent->transform());

  pool->CollectObject(go);
  EXPECT_EQ(go->transform().parent(), nullptr);
  // A reused object keeps whatever parent it has: the root after its collect.
  Entity* reused = pool->CreateObject("Hit", hidden, &parent->transform(), 1.0f);
  EXPECT_EQ(reused, go);
  EXPECT_EQ(reused->transform().parent(), nullptr);
  reused->SetActive(true);
  rt.StepSeconds(1.1);
  EXPECT_FALSE(reused->activeSelf());
}

TEST_F(ObjectPoolTest, PreLoadMakesInactiveCopiesThatAreTakenFirst) {
  pool->PreLoad("Pre", spark, 3);
  ASSERT_EQ(pool->ObjectsOf("Pre").size(), 3u);
  for (Entity* e : pool->ObjectsOf("Pre")) EXPECT_FALSE(e->activeSelf());
  pool->PreLoad("Nothing", nullptr, 3);
  EXPECT_TRUE(pool->ObjectsOf("Nothing").empty());
  EXPECT_EQ(pool->cache.count("Nothing"), 0u);  // no template: nothing at all

  bool isnew = true;
  Entity* first = pool->CreateObject("Pre", spark, Vector3(0), Quaternion(1, 0, 0, 0), isnew);
  EXPECT_FALSE(isnew);
  EXPECT_EQ(first, pool->ObjectsOf("Pre")[0]);
  pool->CreateObject("Pre", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  pool->CreateObject("Pre", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  pool->CreateObject("Pre", spark, Vector3(0), Quaternion(1, 0, 0, 0), isnew);
  EXPECT_TRUE(isnew);  // the fourth is a new copy
  EXPECT_EQ(pool->ObjectsOf("Pre").size(), 4u);
  pool->PreLoad("Pre", spark, 1);  // adds to an existing key
  EXPECT_EQ(pool->ObjectsOf("Pre").size(), 5u);
}

TEST_F(ObjectPoolTest, TimedCollectWaitsGameTimeAndSkipsDestroyedObjects) {
  Entity* go = pool->CreateObject("Eff", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  pool->CollectObject(go, 1.0f);
  engine::Time::SetTimeScale(0);
  rt.StepSeconds(3);
  EXPECT_TRUE(go->activeSelf());  // game time is paused
  engine::Time::SetTimeScale(1);
  rt.StepSeconds(1.1);
  EXPECT_FALSE(go->activeSelf());

  Entity* gone = pool->CreateObject("Eff", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  pool->CollectObject(gone, 0.5f);
  engine::DestroyNow(gone);
  engine::LogCapture log;
  rt.StepSeconds(1);
  EXPECT_EQ(log.CountErrors(), 0u);
  pool->CollectObject(static_cast<Entity*>(nullptr));  // nothing to collect: nothing happens
}

TEST_F(ObjectPoolTest, AMissingTemplateFailsOnlyWhenANewCopyIsNeeded) {
  const ExpectFaults declared{"ObjectPool: no template to copy for the key \"None\""};
  engine::LogCapture log;
  EXPECT_EQ(pool->CreateObject("None", nullptr, Vector3(0), Quaternion(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(pool->CreateObject("None", nullptr, 1.0f), nullptr);
  EXPECT_EQ(pool->CreateObject("None", nullptr, &parent->transform(), 1.0f), nullptr);
  EXPECT_EQ(log.CountErrors(), 3u);
  // A free object of the key is reused without a template.
  Entity* go = pool->CreateObject("Some", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  pool->CollectObject(go);
  EXPECT_EQ(pool->CreateObject("Some", nullptr, Vector3(0), Quaternion(1, 0, 0, 0)), go);
}

TEST_F(ObjectPoolTest, EveryUnloadClearsThePool) {
  engine::Scenes::Register("A", [] {});
  engine::Scenes::Register("B", [] {});
  engine::Scenes::Register("LoadingScene", [] {});
  engine::Scenes::Load("A");
  rt.Step(1 / 60.0f);

  for (const char* next : {"B", "A"}) {
    Ref<Entity> used = pool->CreateObject("Wave", spark, Vector3(0), Quaternion(1, 0, 0, 0));
    Ref<Entity> parked = pool->CreateObject("Wave", spark, Vector3(0), Quaternion(1, 0, 0, 0));
    pool->CollectObject(parked.Get());
    Ref<Entity> timed = pool->CreateObject("Eff", spark, 5.0f);
    ASSERT_EQ(pool->KeyCount(), 2u);
    engine::Scenes::Load(next);
    rt.Step(1 / 60.0f);
    EXPECT_EQ(pool->KeyCount(), 0u) << "after loading " << next;
    EXPECT_FALSE(used) << next;
    EXPECT_FALSE(parked) << next;
    EXPECT_FALSE(timed) << next;
    EXPECT_EQ(ObjectPool::Instance(), pool);
    // Taking after the clear makes a new copy.
    bool isnew = false;
    pool->CreateObject("Wave", spark, Vector3(0), Quaternion(1, 0, 0, 0), isnew);
    EXPECT_TRUE(isnew);
    rt.StepSeconds(6);  // the cut-short timed collect finds nothing
  }

  // An additive load and the replace load that unloads it both clear.
  pool->CreateObject("Wave", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  engine::Scenes::Load("LoadingScene", engine::LoadMode::Add);
  rt.Step(1 / 60.0f);
  EXPECT_EQ(pool->KeyCount(), 1u);  // nothing was unloaded yet
  engine::Scenes::Load("B");
  rt.Step(1 / 60.0f);
  EXPECT_EQ(pool->KeyCount(), 0u);
}

TEST_F(ObjectPoolTest, ClearAllDestroysEveryObjectAndAGonePoolHearsNoUnload) {
  Ref<Entity> a = pool->CreateObject("A", spark, Vector3(0), Quaternion(1, 0, 0, 0));
  Ref<Entity> b = pool->CreateObject("B", hidden, &parent->transform(), 0.0f);
  pool->ClearAll();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(pool->KeyCount(), 0u);
  EXPECT_TRUE(parent->transform().children().empty());

  engine::DestroyNow(&pool->entity());
  engine::Scenes::Register("C", [] {});
  engine::Scenes::Load("C");
  rt.Step(1 / 60.0f);  // no listener of the gone pool runs (the sanitizers watch)
  EXPECT_EQ(ObjectPool::Instance(), nullptr);
}

}  // namespace
