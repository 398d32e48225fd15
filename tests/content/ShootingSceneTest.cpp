// The shooting scenes as their builder makes them from the table of scenes: what "SimpleMain1"
// holds and in which order, what is kept once for the run, the time scale on load, the touch
// surface under the panels, and the save on focus loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/scenes/ShootingScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGroup.h"
#include "foundation/GetConst.h"
#include "foundation/Resource.h"
#include "foundation/SaveManagerCom.h"
#include "foundation/TiliManager.h"
#include "shooting/play/PlayerCameraController.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

TEST(ShootingScenes, EveryRowIsAScene) {
  World w;
  ASSERT_FALSE(content::ShootingSceneRows().empty());
  EXPECT_EQ(content::ShootingSceneRows().front().Name(), "SimpleMain1");
  for (const content::ShootingSceneRow& row : content::ShootingSceneRows())
    EXPECT_TRUE(w.rt.SceneExists(row.Name())) << row.Name();
}

TEST(ShootingScenes, TheFirstSceneHoldsItsPartsInOrder) {
  World w;
  bool saveFileBeforeLevel = false;
  Player* player = w.Load([&] { saveFileBeforeLevel = std::filesystem::exists(GetConst::SAVEDATA_FILENAME()); });
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(saveFileBeforeLevel) << "the save manager runs before anything reads the record";
  // The scene's own roots, in the order they were made.
  std::vector<std::string> roots;
  for (engine::Entity* e : engine::Scenes::Active()->roots()) roots.push_back(e->name());
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots.front(), "SaveManager");
  const auto at = [&](const std::string& name) { return std::find(roots.begin(), roots.end(), name) - roots.begin(); };
  EXPECT_LT(at("Canvas"), at("Player"));
  EXPECT_LT(at("Player"), at("TiliManager")) << "the meter puts its bar on the canvas";
  EXPECT_LT(at("TiliManager"), static_cast<long>(roots.size()));
  EXPECT_NE(TiliManager::Find(), nullptr);
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->entity().Path(), "Player/CameraRig/Main Camera");
  EXPECT_NE(player->cameraController, nullptr);
  EXPECT_EQ(player->gunLocation.Get(), player->transform().Child("GunLocation"));
  EXPECT_NE(player->GunUsing, nullptr) << "the saved gun level's gun";
  EXPECT_EQ(player->gunLocation->childCount(), 1u);
  EXPECT_FALSE(player->particleObjs->activeSelf()) << "the win effects wait for a win";
}

TEST(ShootingScenes, WhatSurvivesTheSceneIsMadeOncePerRun) {
  World w;
  w.Load();
  for (int level = 0; level < 2; ++level) w.Load();
  EXPECT_EQ(engine::FindAll<UIManager>().size(), 1u);
  EXPECT_EQ(engine::FindAll<Resource>().size(), 1u);
  EXPECT_EQ(engine::FindAll<GameManager>().size(), 1u);
  EXPECT_EQ(engine::FindAll<SaveManagerCom>().size(), 1u) << "the save manager belongs to its scene";
  EXPECT_EQ(engine::FindAll<Player>().size(), 1u);
}

// The window builds the mesh programs of the fog mode set before a level on the screens before
// it: once the scenes are registered that mode is already the one a fogged level sets, with no
// fog on until then.
TEST(ShootingScenes, TheLevelsFogModeIsKnownBeforeTheFirstLevel) {
  engine::RenderSettings::Reset();  // as at the start of a run
  World w;
  EXPECT_FALSE(engine::RenderSettings::fog());
  const engine::FogMode before = engine::RenderSettings::fogMode();
  ASSERT_LT(content::ShootingSceneRows().front().fogNear, content::ShootingSceneRows().front().fogFar);
  w.Load();
  EXPECT_TRUE(engine::RenderSettings::fog());
  EXPECT_EQ(engine::RenderSettings::fogMode(), before);
  engine::RenderSettings::Reset();
}

TEST(ShootingScenes, LoadingOneSetsTheTimeScaleBackToOne) {
  for (float before : {0.2f, 0.1f, 0.0f}) {
    SCOPED_TRACE(before);
    World w;
    w.Load();
    engine::Time::SetTimeScale(before);
    w.Load();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

TEST(ShootingScenes, LeavingWhileTheEmptyMeterPausesStartsTheNextLevelRunning) {
  World w;
  Player* player = w.Load([] { TiliManager::SetTili(1); });
  World::GiveStandInGun(*player);
  w.Frames(6);
  w.Press();
  ASSERT_TRUE(TiliManager::PauseHeld());
  w.Load();
  EXPECT_FALSE(TiliManager::PauseHeld());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(ShootingScenes, TheTouchSurfaceTakesTapsThroughTheScreen) {
  World w;
  Player* player = w.Load();
  const engine::Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  engine::Entity* hit = engine::ui::EventSystem::Current()->HitAt(centre);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, &player->_TouchImage->entity()) << "the aim and the screen let the tap through";
  player->IsBehindSelectPabel(false);
  EXPECT_NE(engine::ui::EventSystem::Current()->HitAt(centre), &player->_TouchImage->entity());
  EXPECT_EQ(player->ShootUI->entity().Get<engine::ui::UiGroup>()->alpha(), 0.0f);
  player->IsBehindSelectPabel(true);
  EXPECT_EQ(engine::ui::EventSystem::Current()->HitAt(centre), &player->_TouchImage->entity());
  EXPECT_EQ(player->ShootUI->entity().Get<engine::ui::UiGroup>()->alpha(), 1.0f);
}

TEST(ShootingScenes, LosingFocusInALevelSavesTheRecord) {
  World w;
  w.Load();
  SaveDataCom::Instance().DiamondNum = 4321;
  w.rt.SendFocus(false);
  // Read back from the file.
  SaveDataCom::DropInstance();
  EXPECT_EQ(SaveDataCom::Instance().DiamondNum, 4321);
}

}  // namespace
