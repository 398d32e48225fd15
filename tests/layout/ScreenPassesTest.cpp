// Every screen of the layout checks drawn in a window (the offscreen video driver, in this
// process) with the UI renderer's passes over its draw list off and on: the same pixels. The
// passes (clears, covers, reordering) only spare the driver work.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/backends/FrameRenderer.h"
#include "engine/backends/UiRenderer.h"
#include "engine/backends/Window.h"
#include "engine/render/TexturePainter.h"
#include "tests/layout/ScreenWorld.h"

namespace {

using engine::backends::UiRenderer;
using layout_test::Screen;
using layout_test::ScreenWorld;

// A screen of one of the groups, by its place in the group.
struct Shown {
  const char* group;
  const std::vector<Screen>& (*screens)();
  size_t index;
};

std::vector<Shown> EveryScreen() {
  const std::pair<const char*, const std::vector<Screen>& (*)()> groups[] = {
      {"kit", layout_test::KitScreens},     {"menu", layout_test::MenuScreens}, {"offer", layout_test::OfferScreens},
      {"board", layout_test::BoardScreens}, {"shop", layout_test::ShopScreens}, {"level", layout_test::LevelScreens},
      {"end", layout_test::EndScreens}};
  std::vector<Shown> all;
  for (const auto& [name, screens] : groups)
    for (size_t i = 0; i < screens().size(); ++i) all.push_back({name, screens, i});
  return all;
}

void PrintTo(const Shown& s, std::ostream* out) { *out << s.group << " screen " << s.index; }

// One window for the whole run, kept open to the end: the leak check at exit then finds the
// driver's modules still loaded and names what they keep.
engine::backends::Window* OpenWindow() {
  static engine::backends::Window* window = [] {
    std::string why;
    std::unique_ptr<engine::backends::Window> w = engine::backends::Window::Open({}, why);
    EXPECT_NE(w, nullptr) << why;
    return w.release();
  }();
  return window;
}

class ScreenPasses : public ::testing::TestWithParam<Shown> {
 protected:
  void SetUp() override {
    ::unsetenv("DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Pictures painted on first use, in this thread: no painter runs on past the test.
    engine::TexturePainter::SetDefaultThreads(0);
  }
  void TearDown() override {
    engine::TexturePainter::Shared().Stop();
    ::unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_P(ScreenPasses, LooksTheSameWithThePassesOffAndOn) {
  // The window's own size.
  const layout_test::ScreenShape window{"the window", 540, 960, 0};
  const Screen& screen = GetParam().screens()[GetParam().index];
  SCOPED_TRACE(screen.name);
  ScreenWorld world(window);
  screen.show(world);
  ASSERT_NE(OpenWindow(), nullptr);
  engine::backends::FrameRenderer renderer;
  ASSERT_TRUE(renderer.ready()) << renderer.error();
  auto draw = [&](const UiRenderer::Passes& passes) {
    renderer.ui().SetPasses(passes);
    renderer.Render(window.width, window.height);
    int w = 0, h = 0;
    return renderer.ReadPixels(w, h);
  };
  const UiRenderer::Passes on, off{false, false, false};
  // The frames before settle what a text's first frames change (a text asked at a new size is
  // drawn from a picture until it holds still) and put the pictures up.
  for (int i = 0; i < 3; ++i) draw(on);
  const std::vector<uint8_t> passed = draw(on);
  const UiRenderer& ui = renderer.ui();
  const int calls = ui.drawCalls();
  const bool worked = !ui.covers().empty() || ui.clearedPixels() > 0;
  const std::vector<uint8_t> plain = draw(off);
  ASSERT_EQ(passed.size(), plain.size());
  size_t differ = 0;
  int most = 0;
  for (size_t i = 0; i < passed.size(); i += 4) {
    differ += passed[i] != plain[i] || passed[i + 1] != plain[i + 1] || passed[i + 2] != plain[i + 2];
    for (size_t k = i; k < i + 3; ++k) most = std::max(most, std::abs(passed[k] - plain[k]));
  }
  EXPECT_EQ(differ, 0u) << "pixels that differ from the list drawn as gathered, by up to " << most << " steps";
  // Each pass alone too: none leans on another to keep the picture.
  for (const UiRenderer::Passes one : {UiRenderer::Passes{true, false, false}, UiRenderer::Passes{false, true, false},
                                       UiRenderer::Passes{false, false, true}})
    EXPECT_TRUE(draw(one) == plain) << "clears " << one.clears << ", covers " << one.covers << ", reordering "
                                    << one.reorder;
  EXPECT_TRUE(worked || ui.drawCalls() > calls) << "no pass found work here";
  EXPECT_EQ(renderer.errorFrames(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenPasses, ::testing::ValuesIn(EveryScreen()),
                         [](const ::testing::TestParamInfo<Shown>& p) {
                           return std::string(p.param.group) + std::to_string(p.param.index);
                         });

}  // namespace
