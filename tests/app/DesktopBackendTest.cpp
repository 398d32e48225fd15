// The window front end's shots: frames go straight into the window, and a screenshot asked for
// between frames gives the bytes the same world drawn into a picture of its own gives.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Content.h"
#include "app/DesktopBackend.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "engine/backends/FrameRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/GameGlobals.h"
#include "foundation/SaveDataCom.h"
#include "tests/TempFolder.h"
#include "tests/app/GameWindow.h"
#include "tests/backends/Picture.h"

namespace {

using backends_test::Picture;

TEST(DesktopBackend, AShotBetweenFramesIsTheFrameDrawn) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  test_support::TempFolder temp;
  const std::string data = (temp.path() / "data").string();
  // The game's first scene: a scene of its own would register pictures the later window tests
  // of this process must then preload too.
  const std::vector<std::string> args = {"--fast", "--seed", "5", "--data-dir", data, "--set", "http=scripted"};
  const app::ParsedOptions parsed = app::ParseOptions(args);
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  SaveDataCom::DropInstance();
  struct Shot {
    int frame;
    bool intoWindow;
    Picture shot, drawn;
  };
  std::vector<Shot> shots;
  {
    app_test::GameWindow game(parsed.options, args);
    ASSERT_TRUE(game.installed);
    ASSERT_TRUE(game.window) << game.why;
    engine::Runtime& rt = game.rt;
    app::DesktopBackend* const window = game.window.get();
    // The same world drawn into a picture of its own, after the shot.
    auto picture = std::make_unique<engine::backends::FrameRenderer>();
    ASSERT_TRUE(picture->ready());
    engine::Scenes::Load(app::FirstScene());
    for (int frame = 0; frame < 40; ++frame) {
      window->BeginFrame();
      rt.Step(1.0f / 60.0f);
      window->EndFrame(1.0f / 60.0f);
      if (frame % 13 != 12) continue;
      const bool intoWindow = window->renderer().drewIntoWindow();
      const std::string file = (temp.path() / ("shot" + std::to_string(frame) + ".png")).string();
      ASSERT_TRUE(window->Screenshot(file));
      const int w = window->renderer().width(), h = window->renderer().height();
      picture->Render(w, h);
      int pw = 0, ph = 0;
      std::vector<uint8_t> rgba = picture->ReadPixels(pw, ph);
      shots.push_back({frame, intoWindow, Picture::Load(file), Picture::FromRgba(std::move(rgba), pw, ph)});
    }
    picture.reset();  // needs the window's GL context
  }
  SaveDataCom::DropInstance();
  GameGlobals::ResetAll();
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("SDL_AUDIODRIVER");

  ASSERT_EQ(shots.size(), 3u);
  for (const Shot& s : shots) {
    SCOPED_TRACE("frame " + std::to_string(s.frame));
    // The offscreen driver's window stores the picture's pixels.
    EXPECT_TRUE(s.intoWindow);
    ASSERT_EQ(s.shot.width(), s.drawn.width());
    ASSERT_EQ(s.shot.height(), s.drawn.height());
    EXPECT_EQ(s.shot.Difference(s.drawn, {0, 0, s.drawn.width(), s.drawn.height()}), 0.0);
  }
}

}  // namespace
