// Every picture the home screen and a level's heads-up screen draw is a generated one: no image
// narrower than the screen falls back to a flat square of its colour, and every sprite an image
// names is a registered picture. Read from the runner's dump, as a player run would show it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Dump.h"
#include "engine/render/RenderAssets.h"
#include "foundation/GameManager.h"
#include "tests/ExpectFaults.h"
#include "tests/content/BootRun.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

// The drawn images under `root` (a path prefix) that show a flat square or name a sprite that no
// registry holds, one line each. A layer across the whole screen's width (a dim, a flash) and the
// backdrop's pieces around the gun display's card may be flat: the window draws them as clears.
std::set<std::string> FlatOrUnknown(const nlohmann::json& dump, const std::string& root) {
  std::set<std::string> out;
  for (const nlohmann::json& e : dump["entities"]) {
    if (!e.contains("sprite")) continue;
    const std::string path = e["path"];
    if (path.rfind(root, 0) != 0) continue;
    const nlohmann::json& rect = e["rect"];
    const double w = rect["w"].get<double>(), h = rect["h"].get<double>();
    if (e["alpha"].get<double>() <= 0.001 || w < 0.5 || h < 0.5) continue;  // draws nothing
    const std::string sprite = e["sprite"];
    const bool backdrop = path.find("/Background") != std::string::npos;
    if (sprite.empty() && w < 1080 && !backdrop) out.insert(path + " (flat)");
    if (!sprite.empty() && !engine::SpriteRegistry::Get(sprite)) out.insert(path + " (" + sprite + " not registered)");
  }
  return out;
}

TEST(ScreenPictures, TheHomeScreenDrawsOnlyGeneratedPictures) {
  const PartialWorldFaults partialWorld;
  startup_test::World w;
  engine::InstallRenderAssetProviders();  // as the front end does: gun pictures are found by path
  content_test::BootRun run(w);
  ASSERT_TRUE(run.RunToHome());
  w.rt.StepFrames(30, 1 / 60.0f);
  const nlohmann::json dump = engine::Dump::Build();
  EXPECT_EQ(FlatOrUnknown(dump, "HomeCanvas/"), std::set<std::string>{});
}

class LevelScreenPictures : public ::testing::TestWithParam<GamEnum::eLevelType> {};

TEST_P(LevelScreenPictures, TheHeadsUpScreenDrawsOnlyGeneratedPictures) {
  shooting_test::World w;
  GameManager::Instance()->LevelType = GetParam();
  w.Load();
  w.Frames(30);
  const nlohmann::json dump = engine::Dump::Build();
  EXPECT_EQ(FlatOrUnknown(dump, "Canvas/"), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LevelScreenPictures,
                         ::testing::Values(GamEnum::eLevelType::Normal, GamEnum::eLevelType::Rally,
                                           GamEnum::eLevelType::Arena));

}  // namespace
