// The game binary in a window loses its GL context as a phone's app may after a pause (the
// script's "app contextlost": a new context current, SDL's reset event queued): the window builds
// everything again and the frames that follow are those of a run that kept its context.
#include <gtest/gtest.h>

#include <string>

#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

namespace {
using backends_test::Picture;
using backends_test::WindowRun;

TEST(WindowLifecycle, ALostContextDrawsOnAsIfKept) {
  auto play = [](const char* name, const char* event) {
    WindowRun::Settings settings;
    settings.arguments = {"--set", "log=on"};
    return WindowRun::Start(name,
                            std::string("frames 20\nscreenshot {dir}/before.png\n") + event +
                                "frames 5\nscreenshot {dir}/after.png\nquit\n",
                            settings);
  };
  const WindowRun kept = play("kept", ""), lost = play("lost", "app contextlost\n");
  ASSERT_EQ(kept.exitCode, 0) << kept.log;
  ASSERT_EQ(lost.exitCode, 0) << lost.log;
  EXPECT_NE(lost.log.find("the GL context was lost"), std::string::npos) << lost.log;
  EXPECT_EQ(kept.log.find("the GL context was lost"), std::string::npos) << kept.log;
  for (const WindowRun* run : {&kept, &lost}) EXPECT_EQ(run->log.find("GL error"), std::string::npos) << run->log;
  const Picture a = kept.Shot("after.png"), b = lost.Shot("after.png");
  ASSERT_GT(a.width(), 0);
  ASSERT_EQ(a.width(), b.width());
  EXPECT_EQ(a.Difference(b, {0, 0, a.width(), a.height()}), 0.0);
  EXPECT_EQ(kept.Shot("before.png").Difference(lost.Shot("before.png"), {0, 0, a.width(), a.height()}), 0.0);
}

}  // namespace
