// The pictures the home screen shows as it becomes active were registered or drawn before it: a
// window uploads registered pictures while the loading screen runs, so the first home frame
// uploads none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/RenderAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGroup.h"
#include "tests/ExpectFaults.h"
#include "tests/content/BootRun.h"

namespace {

using content_test::BootRun;
using startup_test::World;

std::set<const engine::Texture*> RegisteredPictures() {
  std::set<const engine::Texture*> out;
  for (const std::string& path : engine::TextureRegistry::PathsIn(""))
    if (const auto t = engine::TextureRegistry::Get(path)) out.insert(t.get());
  for (const std::string& path : engine::SpriteRegistry::PathsIn(""))
    if (const auto s = engine::SpriteRegistry::Get(path); s && s->texture()) out.insert(s->texture().get());
  return out;
}

// The images drawn now (active, enabled, not wholly transparent) whose pictures are not in `known`.
std::set<std::string> Unregistered(const std::set<const engine::Texture*>& known) {
  std::set<std::string> out;
  for (engine::ui::Image* image : engine::FindAll<engine::ui::Image>()) {
    if (!image->sprite() || !image->sprite()->texture()) continue;
    const float alpha = image->color().a * image->tint().a * engine::ui::UiGroup::EffectiveAlpha(image->entity());
    if (alpha <= 0.001f) continue;
    if (!known.count(image->sprite()->texture().get()))
      out.insert(image->entity().Path() + " (" + image->sprite()->texture()->name() + ")");
  }
  return out;
}

TEST(HomeScreenPictures, WhatTheHomeSceneShowsAsItBecomesActiveWasRegisteredDuringLoading) {
  const PartialWorldFaults partialWorld;
  World w;
  BootRun run(w);
  std::set<const engine::Texture*> duringLoading;
  ASSERT_TRUE(run.RunToHome(600, [&] {
    if (engine::Scenes::ActiveName() != "demo") {
      // What is registered, and what the loading frames drew (kept across scenes, the notices).
      std::set<const engine::Texture*> known = RegisteredPictures();
      for (const engine::ui::Image* image : engine::FindAll<engine::ui::Image>())
        if (image->sprite() && image->sprite()->texture()) known.insert(image->sprite()->texture().get());
      duringLoading = known;
    }
  }));
  EXPECT_EQ(Unregistered(duringLoading), std::set<std::string>{});
}

}  // namespace
