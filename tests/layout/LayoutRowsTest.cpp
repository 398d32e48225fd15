// Every row of the layout tables is looked up by the code that builds its screen: a row nothing
// asks for is a widget that moved, was renamed or was dropped, and its table lies about the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/kit/Layout.h"
#include "content/scenes/BreakShowcaseScene.h"
#include "content/scenes/DemoScene.h"
#include "content/scenes/FreeMoveScene.h"
#include "content/scenes/GunRange.h"
#include "content/scenes/GunSelectShowcase.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/ShootingScenes.h"
#include "content/scenes/SniperScene.h"
#include "engine/core/Templates.h"
#include "tests/ExpectFaults.h"
#include "tests/layout/ScreenWorld.h"

namespace {

namespace fs = std::filesystem;
using content::kit::Layout;

// Every scene that builds a screen of its own, and every registered template, built once.
void BuildEverything(layout_test::ScreenWorld& world) {
  std::vector<std::string> scenes = {content::kLoadingSceneName,
                                     content::kDemoSceneName,
                                     content::ShootingSceneRows().front().Name(),
                                     content::gun_range::kScene,
                                     content::free_move::kScene,
                                     content::sniper_scene::kScene,
                                     "EngineDemo",
                                     content::kBreakShowcaseScene,
                                     content::kGunSelectShowcaseScene};
  for (const std::string& scene : scenes) {
    engine::Scenes::Load(scene);
    world.rt.StepFrames(3);
  }
  for (const std::string& path : engine::Templates::PathsIn("")) engine::Templates::Get(path);
}

// Each table's rows that nothing looked up, "Table: row".
std::vector<std::string> RowsNobodyAsked() {
  std::vector<std::string> unused;
  for (const fs::directory_entry& file : fs::directory_iterator(fs::path(ZARNOK_SOURCE_DIR) / "assets/Layouts")) {
    if (file.path().extension() != ".json") continue;
    const Layout& table = Layout::Of(file.path().stem().string());
    for (const auto& [name, placement] : table.rows())
      if (!table.asked().count(name)) unused.push_back(table.screen() + ": " + name);
  }
  return unused;
}

TEST(LayoutRows, EveryRowIsLookedUpByItsScreen) {
  layout_test::ScreenWorld world(layout_test::PhoneShapes().front());
  // Scenes held for three frames each and every template built in one world: a lane may ask for
  // a wave its loader has not built yet, and the in-fight selector built outside a level finds no
  // gun row.
  const ExpectFaults outOfPlay({"WaveMananger: no wave", "SelectPanel_InFight: no gun row"}, ExpectFaults::May);
  BuildEverything(world);
  const std::vector<std::string> unused = RowsNobodyAsked();
  EXPECT_TRUE(unused.empty()) << unused.size() << " rows nothing looks up:\n" << ::testing::PrintToString(unused);
}

}  // namespace
