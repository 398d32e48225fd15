#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/UiRenderer.h"
#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

// The band that tells the player there is no sound comes up while the home screen or a level
// opens: it must leave the counters readable. Its place is taken from the renderer, checked
// against the red drawn in the screenshot, and compared with the dumped counters.

namespace {
using backends_test::FindEntity;
using backends_test::Picture;
using backends_test::Rgb;
using backends_test::WindowRun;
using engine::backends::UiRenderer;
using nlohmann::json;

// The band in reference pixels (1080x1920, top left) for a window of the picture's size.
json BandRect(const Picture& shot) {
  const UiRenderer::Band b = UiRenderer::MessageBand(shot.width(), shot.height());
  const float k = 1920.0f / static_cast<float>(shot.height());
  return {{"x", b.x * k}, {"y", b.y * k}, {"w", b.w * k}, {"h", b.h * k}};
}

bool Overlaps(const json& a, const json& b) {
  const double ax = a["x"], ay = a["y"], aw = a["w"], ah = a["h"];
  const double bx = b["x"], by = b["y"], bw = b["w"], bh = b["h"];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

TEST(MessageBand, NoSoundBandLeavesEveryCounterClear) {
  struct Case {
    const char* name;
    std::string scene;  // empty: the game's first scene, which goes on to the home screen
    const char* wait;
    std::vector<std::string> counters;  // dumped paths; each and every entity under it
  };
  const Case cases[] = {
      {"home", "", "wait 7", {"HomeCanvas/StatusBar", "HomeCanvas/btn_DailyAdGift", "HomeCanvas/BottomBar"}},
      {"level",
       "SimpleMain1",
       "wait 2",
       {"Canvas/MainUI/LevelPassed", "Canvas/MainUI/LevelNext", "Canvas/MainUI/title_Normal",
        "Canvas/MainUI/NotTooSlider", "Canvas/MainUI/PlayerHpGrid", "Canvas/MainUI/TargetHpBG",
        "Canvas/MainUI/DiamondParent"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRun::Settings settings;
    settings.environment = {"SDL_AUDIODRIVER=nosuchdriver"};
    settings.scene = c.scene;
    const WindowRun run =
        WindowRun::Start(std::string("band-") + c.name,
                         std::string(c.wait) + "\nscreenshot {dir}/shot.png\ndump {dir}/shot.json\nquit\n", settings);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_NE(run.log.find("no sound"), std::string::npos) << run.log;
    const Picture shot = run.Shot("shot.png");
    ASSERT_GT(shot.width(), 0);
    const json band = BandRect(shot);
    // The renderer's place is where the red is.
    EXPECT_GT(shot.Share(shot.Box(band, 4), Rgb::Hex(0xFF4D4D), 40), 0.5) << band.dump();
    const json dump = run.Dump("shot.json");
    int seen = 0;
    for (const std::string& counter : c.counters) {
      EXPECT_TRUE(FindEntity(dump, counter).is_object()) << counter << " is not dumped";
      for (const json& e : dump["entities"]) {
        const std::string path = e.value("path", "");
        if (path.rfind(counter, 0) != 0 || !e.contains("rect") || e["rect"].is_null()) continue;
        ++seen;
        EXPECT_FALSE(Overlaps(e["rect"], band)) << path << " " << e["rect"].dump() << " under " << band.dump();
      }
    }
    EXPECT_GT(seen, 0);
  }
}

}  // namespace
