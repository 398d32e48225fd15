// A short tour of the game in a window, played once with desktop OpenGL 3.3 core and once with
// OpenGL ES 3.0 (a phone's), the same save, seed and taps: the guide at START, the first level
// with its barrier and target, a target breaking under a shot, the level a little later. Each
// stop's pictures are the same within rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

namespace {
using backends_test::Picture;
using backends_test::Rgb;
using backends_test::WindowRun;

const char* kTour =
    "wait 10\nscreenshot {dir}/01-guide-start.png\n"
    "tap 910 1760\nwait 7\nscreenshot {dir}/02-level1-ahead.png\n"
    "tap 540 960\nframes 3\nscreenshot {dir}/03-target-breaks.png\n"
    "tap 540 960\nframes 6\ntap 540 960\nwait 2\nscreenshot {dir}/04-level1-later.png\nquit\n";

TEST(GlesTour, EachStopLooksTheSameInBothOpenGls) {
  auto play = [](const char* name, const char* gl) {
    WindowRun::Settings settings;
    settings.scene = "";  // the game's own first scene
    settings.arguments = {"--set", std::string("gl=") + gl, "--set", "log=on", "--set", "http=scripted"};
    settings.timeoutSeconds = 240;
    return WindowRun::Start(name, kTour, settings);
  };
  const WindowRun desktop = play("tour-desktop", "desktop"), es = play("tour-es", "es");
  ASSERT_EQ(desktop.exitCode, 0) << desktop.log;
  ASSERT_EQ(es.exitCode, 0) << es.log;
  EXPECT_NE(desktop.log.find(", OpenGL 4"), std::string::npos) << desktop.log;
  EXPECT_NE(es.log.find(", OpenGL ES 3"), std::string::npos) << es.log;
  for (const WindowRun* run : {&desktop, &es}) EXPECT_EQ(run->log.find("GL error"), std::string::npos) << run->log;
  for (const char* stop :
       {"01-guide-start.png", "02-level1-ahead.png", "03-target-breaks.png", "04-level1-later.png"}) {
    SCOPED_TRACE(stop);
    const Picture a = desktop.Shot(stop), b = es.Shot(stop);
    ASSERT_GT(a.width(), 0) << desktop.log;
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    const backends_test::PixelBox all{0, 0, a.width(), a.height()};
    int most = 0, off = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const Rgb p = a.At(x, y), q = b.At(x, y);
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        most = std::max(most, d);
        off += d > 1 ? 1 : 0;
      }
    std::printf("%s: mean difference %.5f, largest %d, %d pixels more than one step apart\n", stop,
                a.Difference(b, all), most, off);
    EXPECT_LE(off, all.area() / 1000) << "pixels more than a rounding step apart";
    EXPECT_LT(a.Difference(b, all), 0.05);
  }
}

}  // namespace
