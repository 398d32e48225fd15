/*
 * Covers the ways one scene leads to another: the LoadManager progress bar, the SwitchScene start,
 * the loading tip, and the direct and held loads of LoadAsyncScene. In the Loading fixture the
 * loader waits a short game time, starts a background load of the scene named in
 * GameManager::sceneName, shows its progress in a text and gives way to that scene. Scenes are
 * registered before a load names them, and frames are stepped by hand because waits, loads and
 * texts move on only with frames. The scene name, random source and registry hook are statics, so
 * tests set them first or put them back afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAsyncScene.h"
#include "foundation/LoadManager.h"
#include "foundation/PanelManager.h"
#include "foundation/ResourceMananger.h"
#include "foundation/SetLoadingText.h"
#include "foundation/SwitchScene.h"
#include "tests/ExpectFaults.h"
#include "tests/foundation/StartupHarness.h"

namespace {

using startup_test::World;

// A target scene with a marker, and a loading scene made of the loader and its text.
class Loading : public ::testing::Test {
  PartialWorldFaults partialWorld_;

 protected:
  void SetUp() override {
    engine::Scenes::Register("Target", [] { engine::Entity::Create("TargetMarker"); });
    engine::Scenes::Register("LoadingScene", [] {
      engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>("Progress");
      auto* text = e->Add<engine::ui::Text>();
      // The loader sits on the same entity as the text it writes, so looking up "Progress" reaches
      // both.
      e->Add<LoadManager>()->ProgressSliderText = text;
    });
    GameManager::sceneName = "Target";
  }
  // Needs the loading scene to be present: once the target has replaced it, the lookup finds
  // nothing.
  std::string Text() { return engine::FindByName("Progress")->Get<engine::ui::Text>()->text(); }
  LoadManager* Loader() { return engine::FindFirst<LoadManager>(); }
  // Steps until the background load is complete (progress 0.9); the text stays 0.00% meanwhile.
  void StepUntilLoaded() {
    // The handle is empty until the wait ends, so it is tested before its progress is read. Sixty
    // frames bound the loop, so a load that never starts ends in the assert below rather than
    // hanging.
    for (int i = 0; i < 60 && !(Loader()->_async && Loader()->_async->progress() >= 0.9f); ++i) {
      w.rt.Step(1 / 60.0f);
      EXPECT_TRUE(Text().empty() || Text() == "0.00%") << Text();
    }
    ASSERT_TRUE(Loader()->_async);
  }
  World w;
};

TEST_F(Loading, AfterAShootingLevelTheBarCountsTenAFrame) {
  SaveDataCom::Instance().MaxGunLevel = 5;
  GameManager::Instance()->isEnterGame = true;
  engine::Scenes::Load("LoadingScene");
  w.rt.Step(1 / 60.0f);
  StepUntilLoaded();
  // What each frame shows, read before the frame's end replaces the scene.
  std::vector<std::string> shown;
  w.rt.AddSystem(engine::FramePhase::Render, 0, [&] {
    if (engine::FindByName("Progress")) shown.push_back(Text());
  });
  for (int i = 0; i < 20 && engine::Scenes::ActiveName() != "Target"; ++i) w.rt.Step(1 / 60.0f);
  // Ten frames at ten percent each. The full bar is still drawn once before the target takes over.
  EXPECT_EQ(shown, (std::vector<std::string>{"10.00%", "20.00%", "30.00%", "40.00%", "50.00%", "60.00%", "70.00%",
                                             "80.00%", "90.00%", "100.00%"}));
  EXPECT_NE(engine::FindByName("TargetMarker"), nullptr);
}

TEST_F(Loading, APendingRegistrationKeepsTheBarSlow) {
  GameManager::Instance()->isEnterGame = true;
  // One outstanding count is enough to hold the bar at 0.43 percent a frame, against ten in the
  // fast case; at that rate a full bar takes about 233 frames.
  ResourceMananger::Instance()->LoadingCount = 1;
  engine::Scenes::Load("LoadingScene");
  w.rt.Step(1 / 60.0f);
  StepUntilLoaded();
  w.rt.Step(1 / 60.0f);
  EXPECT_EQ(Text(), "0.43%");
  w.rt.Step(1 / 60.0f);
  EXPECT_EQ(Text(), "0.86%");
}

TEST_F(Loading, TheWaitCountsGameTime) {
  engine::Time::SetTimeScale(0);
  engine::Scenes::Load("LoadingScene");
  w.rt.StepFrames(30);
  EXPECT_FALSE(Loader()->_async);  // halted while the game is paused
  engine::Time::SetTimeScale(1);
  // Eight frames are about 0.13 s of game time, enough for the whole wait, so the 30 paused frames
  // before must have counted for nothing.
  w.rt.StepFrames(8);
  EXPECT_TRUE(Loader()->_async);
  EXPECT_EQ(Loader()->_async->sceneName(), "Target");
}

TEST_F(Loading, TheSceneNamedWhenTheWaitEndsIsLoaded) {
  engine::Scenes::Register("Other", [] { engine::Entity::Create("OtherMarker"); });
  engine::Scenes::Load("LoadingScene");
  w.rt.Step(1 / 60.0f);
  // Changed after the loader's first frame but before its wait is over, which shows that the name
  // is read at the end of the wait.
  GameManager::sceneName = "Other";
  w.rt.StepSeconds(0.2);
  ASSERT_TRUE(Loader()->_async);
  EXPECT_EQ(Loader()->_async->sceneName(), "Other");
}

TEST(SwitchSceneStart, NamesDemoResetsTheTimeScaleAndAddsTheLoadingScene) {
  World w;
  bool loadingBuilt = false;
  engine::Scenes::Register("LoadingScene", [&] { loadingBuilt = true; });
  engine::Scenes::Register("First", [] { engine::Entity::Create("switch")->Add<SwitchScene>(); });
  // The name and the zero time scale start out different from the expected results, so only the
  // switch can have set "demo" and 1.
  GameManager::sceneName = "SimpleMain3";
  engine::Time::SetTimeScale(0);
  engine::Scenes::Load("First");
  w.rt.Step(1 / 60.0f);  // built
  w.rt.Step(1 / 60.0f);  // first frame of the switch: the loading scene is added at its end
  EXPECT_EQ(GameManager::sceneName, "demo");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(loadingBuilt);
  // The loading scene is added beside the first one, which stays loaded and active.
  EXPECT_TRUE(engine::Scenes::IsLoaded("First"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "First");
}

TEST(LoadingTip, ShowsTheLocalisedTextOfARandomKey) {
  World w;
  const char* english[] = {"Prop_Pistol", "Prop_Shot", "Prop_Auto", "Prop_Snipe", "Prop_Diamond"};
  for (uint32_t pick = 0; pick < 5; ++pick) {
    // The five draws fall one in each fifth of the 32-bit range: 0xFFFFFFFF / 5 is 858993459, so
    // they are 1, 858993460 and so on.
    engine::Random::SetSource([pick] { return pick * (0xFFFFFFFFu / 5) + 1; });
    engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>("Tip");
    auto* text = e->Add<engine::ui::Text>();
    auto* tip = e->Add<SetLoadingText>();
    w.rt.Step(1 / 60.0f);
    // Some key of the list, shown through the localisation table.
    bool known = false;
    for (const char* key : english) known |= text->text() == PanelManager::Instance()->GetStrLanguage(key);
    EXPECT_TRUE(known) << text->text();
    EXPECT_FALSE(text->text().empty());
    (void)tip;
  }
  engine::Random::SetSource(nullptr);
}

TEST(LoadingTip, EachKeyOfTheListCanBeChosen) {
  World w;
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>("Tip");
    auto* text = e->Add<engine::ui::Text>();
    e->Add<SetLoadingText>();
    w.rt.Step(1 / 60.0f);
    seen.insert(text->text());
  }
  // The texts must also differ from each other for five to be counted. With equally likely keys,
  // 60 draws miss one of them about 8 times in a million.
  EXPECT_EQ(seen.size(), 5u);
}

TEST(LoadingTip, AnAbsentOrEmptyListShowsNothing) {
  World w;
  for (auto list : {std::optional<std::vector<std::string>>(), std::optional(std::vector<std::string>{})}) {
    engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>("Tip");
    auto* text = e->Add<engine::ui::Text>();
    text->SetText("unchanged");
    // Replaced before the first frame, which is when the tip would write its text.
    e->Add<SetLoadingText>()->_Guntp = list;
    w.rt.Step(1 / 60.0f);
    EXPECT_EQ(text->text(), "unchanged");
  }
}

TEST(DirectLoad, LogsTheNameLoadsTheSceneAndEmptiesTheWaveRegistry) {
  World w;
  int cleared = 0;
  LoadAsyncScene::ClearWaveRegistry = [&] { ++cleared; };
  engine::Scenes::Register("Level", [] { engine::Entity::Create("LevelMarker"); });
  engine::Entity::Create("old");
  engine::LogCapture log;
  LoadAsyncScene::DirectLoadScene("Level");
  w.rt.Step(1 / 60.0f);
  EXPECT_TRUE(log.ContainsError("Level"));
  EXPECT_EQ(engine::Scenes::ActiveName(), "Level");
  EXPECT_EQ(engine::FindByName("old"), nullptr);
  EXPECT_EQ(cleared, 1);
  // The hook is static and refers to the local counter, so it is taken off before the test
  // returns.
  LoadAsyncScene::ClearWaveRegistry = nullptr;
}

TEST(AsyncLoad, TheSceneActivatesAfterTheWaitOnceItIsLoaded) {
  World w;
  int cleared = 0;
  LoadAsyncScene::ClearWaveRegistry = [&] { ++cleared; };
  engine::Scenes::Register("Level", [] { engine::Entity::Create("LevelMarker"); });
  // With a wait of 0.5 s the scene is still held at 0.4 s and has been activated by 0.6 s.
  LoadAsyncScene::AsynLoadScene("Level", 0.5f);
  w.rt.StepSeconds(0.4);
  EXPECT_EQ(engine::FindByName("LevelMarker"), nullptr);
  EXPECT_FALSE(LoadAsyncScene::async->activationAllowed);
  w.rt.StepSeconds(0.2);
  EXPECT_NE(engine::FindByName("LevelMarker"), nullptr);
  EXPECT_EQ(cleared, 1);
  // Without a wait the load stays held.
  LoadAsyncScene::AsynLoadScene("Level", 0);
  w.rt.StepSeconds(1);
  EXPECT_FALSE(LoadAsyncScene::async->isDone());
  LoadAsyncScene::ClearWaveRegistry = nullptr;
  // The handle is static too and would otherwise stay set after this world is gone.
  LoadAsyncScene::async = nullptr;
}

}  // namespace
