// The window's start, from the loading screen to a running home screen: what the first home
// frames draw was prepared while the loading screen ran. Its pictures went up then, and the glyphs
// of its texts were drawn onto the glyph atlas and went up then, so those frames upload nothing:
// no picture, no text picture, no glyph page, though the home scene is built only as it becomes
// active and its set-up fills the counters after that.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/backends/TextRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TiliManager.h"
#include "tests/TempFolder.h"
#include "tests/app/GameWindow.h"
#include "tests/app/SavedData.h"

namespace {

using engine::backends::TextRenderer;

TEST(WindowHomeStart, TheFirstHomeFramesDrawWhatTheLoadingFramesPrepared) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::TempFolder temp;
  const std::string data = (temp.path() / "data").string();
  app_test::WithSavedData(
      data,
      [](SaveDataCom& s) {
        app_test::PastTheGuide(s);
        s.PlayerLevel = 7;
        s.MaxGunLevel = 9;
        s.CoinsNum = 98765432;
        s.DiamondNum = 4321;
        s.SpaceUseList = std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -1, -1};
        TiliManager::SetTili(150);
      },
      true);
  const std::vector<std::string> args = {
      "--fast", "--seed", "5", "--data-dir", data, "--set", "http=scripted", "--set", "device.language=English"};
  const app::ParsedOptions parsed = app::ParseOptions(args);
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  SaveDataCom::DropInstance();

  constexpr int kHomeFrames = 3;  // the scene's first frame, its set-up's, and one more
  int homeFrames = 0, homeTextures = 0, homeTexts = 0;
  // The smallest share of the screen a frame filled by clears (the backdrop and its band).
  double leastCleared = 2, loadingLeastCleared = 2;
  std::vector<TextRenderer::Drawn> drawnAtHome;
  {
    app_test::GameWindow game(parsed.options, args);
    ASSERT_TRUE(game.installed);
    ASSERT_TRUE(game.window) << game.why;
    engine::Runtime& rt = game.rt;
    app::DesktopBackend* const window = game.window.get();
    TextRenderer& text = window->renderer().text();
    text.SetReporting(true);
    engine::Scenes::Load(app::FirstScene());
    // Every frame is drawn: the loading frames prepare while they draw.
    for (int frame = 0; frame < 2000 && homeFrames < kHomeFrames; ++frame) {
      window->BeginFrame();
      rt.Step(1.0f / 60.0f);
      // The home scene becomes active at the end of a step; that frame draws it.
      const bool home = engine::Scenes::ActiveName() == "demo";
      if (home && homeFrames == 0) text.ClearReport();
      window->EndFrame(1.0f / 60.0f);
      const engine::backends::FrameRenderer& r = window->renderer();
      const double cleared = r.ui().clearedPixels() / (double(r.width()) * double(r.height()));
      if (!home) {
        if (frame > 0) loadingLeastCleared = std::min(loadingLeastCleared, cleared);
        continue;
      }
      leastCleared = std::min(leastCleared, cleared);
      ++homeFrames;
      homeTextures += window->renderer().lastFrameUploads().textures;
      homeTexts += window->renderer().lastFrameUploads().texts;
    }
    drawnAtHome = text.report();
  }
  SaveDataCom::DropInstance();
  GameGlobals::ResetAll();
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("SDL_AUDIODRIVER");

  ASSERT_EQ(homeFrames, kHomeFrames) << "the home screen never came up";
  EXPECT_EQ(homeTextures, 0) << "pictures uploaded in the first home frames: register them at start";
  // A software driver shades every pixel drawn: the screens' solid backdrop (and the home
  // screen's band over it) are clears of the whole screen, not a screen of shading.
  EXPECT_GE(leastCleared, 1.0) << "the home screen's backdrop is drawn, not cleared";
  EXPECT_GE(loadingLeastCleared, 1.0) << "the loading screen's backdrop is drawn, not cleared";
  // The home screen's texts are new there: laid out from the atlas, none is a picture of its own.
  EXPECT_GT(drawnAtHome.size(), 10u) << "the first home frames laid out the home screen's texts";
  EXPECT_EQ(homeTexts, 0) << "text pictures or glyph pages uploaded in the first home frames";
  std::string drawnGlyphs;
  for (const TextRenderer::Drawn& d : drawnAtHome)
    if (d.newGlyphs > 0) drawnGlyphs += "\"" + d.text + "\" (" + std::to_string(d.newGlyphs) + ") ";
  EXPECT_EQ(drawnGlyphs, "") << "texts whose glyphs the font library drew in the first home frames";
}

}  // namespace
