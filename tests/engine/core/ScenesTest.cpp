/*
 * Runs scene loads against a hand-stepped runtime and checks what is built, unloaded and kept.
 * Registered builders and the unload callback append to one shared log, so a test can compare the
 * exact order of events. A load call only queues the change; the following Step carries it out at
 * the end of its frame, which is why assertions on the new scene come after a Step. No scene is
 * loaded by the fixture itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/ExpectFaults.h"

using engine::Entity;
using engine::LoadMode;
using engine::Runtime;
using engine::Scenes;

namespace {

class ScenesTest : public ::testing::Test {
  // Declared ahead of rt, so it is constructed before the runtime and destroyed after it.
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    Scenes::Register("First", [this] {
      log.push_back("build First");
      Entity::Create("first-root");
    });
    Scenes::Register("Loading", [this] {
      log.push_back("build Loading");
      Entity::Create("loading-root");
    });
    Scenes::Register("Home", [this] {
      log.push_back("build Home");
      Entity::Create("home-root");
    });
    Scenes::OnUnloaded([this](const std::string& name) { log.push_back("unloaded " + name); });
  }
  // Members are destroyed in reverse order, so a callback that runs while rt shuts down still has
  // a log to append to.
  std::vector<std::string> log;  // outlives the runtime
  Runtime rt;
};

TEST_F(ScenesTest, ReplaceUnloadsEverythingBeforeBuilding) {
  Scenes::Load("First");
  rt.Step(1 / 60.0f);
  Scenes::Load("Loading", LoadMode::Add);
  rt.Step(1 / 60.0f);
  EXPECT_EQ(Scenes::ActiveName(), "First");  // Add keeps the active scene
  EXPECT_TRUE(Scenes::IsLoaded("Loading"));
  Scenes::Load("Home");
  EXPECT_EQ(Scenes::ActiveName(), "First");  // not before the end of the frame
  rt.Step(1 / 60.0f);
  // Both loaded scenes go, in the order they were loaded, before the new builder runs.
  EXPECT_EQ(log, (std::vector<std::string>{"build First", "build Loading", "unloaded First", "unloaded Loading",
                                           "build Home"}));
  EXPECT_EQ(Scenes::ActiveName(), "Home");
  EXPECT_EQ(engine::FindByName("first-root"), nullptr);
  EXPECT_NE(engine::FindByName("home-root"), nullptr);
}

TEST_F(ScenesTest, HeldActivationBuildsOnlyWhenAllowed) {
  Scenes::Load("First");
  rt.Step(1 / 60.0f);
  auto load = Scenes::LoadInBackground("Home");
  ASSERT_NE(load, nullptr);
  // Without permission to activate, progress stops at 0.9 however many frames pass, and First
  // stays loaded.
  rt.StepFrames(20);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine::FindByName("home-root"), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"build First"}));

  // Setting the flag does no work itself; the next frame unloads First and builds Home together.
  load->activationAllowed = true;
  rt.Step(1 / 60.0f);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"build First", "unloaded First", "build Home"}));
  EXPECT_EQ(Scenes::ActiveName(), "Home");
}

TEST_F(ScenesTest, ProgressRisesWhileLoading) {
  auto load = Scenes::LoadInBackground("Home");
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    rt.Step(1 / 60.0f);
    seen.push_back(load->progress());
  }
  EXPECT_LT(seen[0], 0.9f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
}

TEST_F(ScenesTest, KeptEntitySurvivesReplace) {
  Scenes::Load("First");
  rt.Step(1 / 60.0f);
  Entity* kept = Entity::Create("kept");
  engine::KeepAcrossScenes(kept);
  // The child is not marked itself; it survives because its parent does.
  Entity* child = Entity::Create("kept-child", &kept->transform());
  Scenes::Load("Home");
  rt.Step(1 / 60.0f);
  EXPECT_EQ(engine::FindByName("kept"), kept);
  EXPECT_EQ(engine::FindByName("kept-child"), child);
  EXPECT_TRUE(kept->scene()->isPersistent());
}

TEST_F(ScenesTest, NewEntitiesJoinTheActiveScene) {
  Scenes::Load("First");
  rt.Step(1 / 60.0f);
  Scenes::Load("Loading", LoadMode::Add);
  rt.Step(1 / 60.0f);
  Entity* e = Entity::Create("later");
  EXPECT_EQ(e->scene()->name(), "First");
}

TEST_F(ScenesTest, MissingSceneLogsAndLoadsNothing) {
  const ExpectFaults declared{"Scene 'Nowhere' does not exist; nothing was loaded"};
  Scenes::Load("First");
  rt.Step(1 / 60.0f);
  engine::LogCapture capture;
  Scenes::Load("Nowhere");
  // The background form reports a missing name by a null handle. Each of the two calls logs an
  // error, hence the count of 2.
  EXPECT_EQ(Scenes::LoadInBackground("Nowhere"), nullptr);
  rt.Step(1 / 60.0f);
  EXPECT_EQ(capture.CountErrors(), 2u);
  EXPECT_TRUE(capture.ContainsError("Nowhere"));
  EXPECT_EQ(Scenes::ActiveName(), "First");
  EXPECT_NE(engine::FindByName("first-root"), nullptr);
}

TEST_F(ScenesTest, BuilderExceptionIsContained) {
  Scenes::Register("Broken", [] {
    Entity::Create("half");
    throw std::runtime_error("builder failed");
  });
  engine::LogCapture capture;
  Scenes::Load("Broken");
  rt.Step(1 / 60.0f);
  EXPECT_TRUE(capture.ContainsError("builder failed"));
  // The scene becomes active although its builder threw halfway; the extra Step below shows that
  // frames still run afterwards.
  EXPECT_EQ(Scenes::ActiveName(), "Broken");
  rt.Step(1 / 60.0f);
}
}  // namespace

namespace {
// Makes a new entity from its destroy hook, as a careless component might while its scene unloads.
class SpawnOnDestroy : public engine::Component {
 public:
  void OnDestroyed() override { Entity::Create("made-while-unloading"); }
};

TEST_F(ScenesTest, EntitiesMadeWhileUnloadingGoWithTheScene) {
  Scenes::Register("Spawning", [] {
    // Three spawners make the world gain entities several times during one unload, so the unload
    // must also take those added while it runs.
    for (int i = 0; i < 3; ++i) Entity::Create("spawner")->Add<SpawnOnDestroy>();
  });
  Scenes::Load("Spawning");
  rt.Step(1 / 60.0f);
  Scenes::Load("Home");
  rt.Step(1 / 60.0f);
  EXPECT_EQ(engine::FindByName("made-while-unloading"), nullptr);
  EXPECT_EQ(Scenes::ActiveName(), "Home");
  rt.Step(1 / 60.0f);
}
}  // namespace
