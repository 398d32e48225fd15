#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/backends/Picture.h"
#include "tests/backends/WindowRun.h"

// The window front end, seen from outside: the game binary runs in a window under the offscreen
// driver, dumps its UI rectangles and writes screenshots; the cases compare the two. New screens
// add rows to the tables below (a tile per unlocked space: a fill row per dumped tile; the coin
// counter: a text row; a buy: an input row comparing the space's box before and after).

namespace {
using backends_test::Centre;
using backends_test::FindEntity;
using backends_test::Picture;
using backends_test::PixelBox;
using backends_test::Rgb;
using backends_test::WindowRun;
using nlohmann::json;

const char* kFirstScript =
    "frames 20\n"
    "screenshot {dir}/first.png\n"
    "dump {dir}/first.json\n"
    "quit\n";

class WindowFrontEnd : public ::testing::Test {
 protected:
  // One window run shared by the cases that only look at the first frames, with the log on so
  // that the window reports its size.
  static void SetUpTestSuite() {
    WindowRun::Settings settings;
    settings.arguments = {"--set", "log=on"};
    first_ = new WindowRun(WindowRun::Start("first", kFirstScript, settings));
  }
  static void TearDownTestSuite() {
    delete first_;
    first_ = nullptr;
  }
  static const WindowRun& First() { return *first_; }
  static json Rect(const json& dump, const std::string& path) {
    const json e = FindEntity(dump, path);
    return e.is_object() && e.contains("rect") ? e["rect"] : json();
  }
  static WindowRun* first_;
};
WindowRun* WindowFrontEnd::first_ = nullptr;

TEST_F(WindowFrontEnd, OpensAPortraitWindowAndWritesTheScreenshot) {
  const WindowRun& run = First();
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("window 540x960"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("running headless"), std::string::npos) << run.log;
  const Picture shot = run.Shot("first.png");
  EXPECT_EQ(shot.width(), 540);
  EXPECT_EQ(shot.height(), 960);
}

// Graphics filled with one colour: the share of their dumped box in that colour.
TEST_F(WindowFrontEnd, FilledGraphicsCoverTheirDumpedRectangles) {
  const WindowRun& run = First();
  const json dump = run.Dump("first.json");
  const Picture shot = run.Shot("first.png");
  ASSERT_GT(shot.width(), 0) << run.log;
  struct Case {
    const char* path;
    float from, to;  // horizontal part of the rectangle, 0..1
    unsigned colour;
    double minShare, maxShare;
  };
  const Case cases[] = {
      {"Canvas/Button", 0.0f, 1.0f, 0x35C959, 0.6, 1.0},    // the label's letters take the rest
      {"Canvas/Bar/Fill", 0.0f, 0.6f, 0xFFC200, 0.9, 1.0},  // filled to 65 %
      {"Canvas/Bar/Fill", 0.7f, 1.0f, 0xFFC200, 0.0, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.from) + ".." + std::to_string(c.to));
    json rect = Rect(dump, c.path);
    ASSERT_TRUE(rect.is_object());
    const float x = rect["x"].get<float>(), w = rect["w"].get<float>();
    rect["x"] = x + w * c.from;
    rect["w"] = w * (c.to - c.from);
    const double share = shot.Share(shot.Box(rect, 6), Rgb::Hex(c.colour));
    EXPECT_GE(share, c.minShare);
    EXPECT_LE(share, c.maxShare);
  }
}

// Texts: letters in the text's colour inside its rectangle, and not a filled box.
TEST_F(WindowFrontEnd, TextsAreDrawnInsideTheirRectangles) {
  const WindowRun& run = First();
  const json dump = run.Dump("first.json");
  const Picture shot = run.Shot("first.png");
  ASSERT_GT(shot.width(), 0) << run.log;
  struct Case {
    const char* path;
    const char* text;
    unsigned colour;
  };
  const Case cases[] = {
      {"Canvas/Title", "Zarnok engine", 0xFFFFFF},
      {"Canvas/Subtitle", "引擎演示 Demo", 0x3ED6FF},  // Chinese and Latin runs from two fonts
      {"Canvas/Button/Label", "Tap me", 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const json e = FindEntity(dump, c.path);
    ASSERT_TRUE(e.is_object());
    EXPECT_EQ(e.value("text", ""), c.text);
    const PixelBox box = shot.Box(e["rect"]);
    const double share = shot.Share(box, Rgb::Hex(c.colour), 40);
    EXPECT_GT(share, 0.02);
    EXPECT_LT(share, 0.6);
  }
  // The Chinese run is drawn too: text-coloured pixels in the left part of the line, where the
  // four characters stand.
  json left = Rect(dump, "Canvas/Subtitle");
  left["w"] = left["w"].get<float>() * 0.45f;
  EXPECT_GT(shot.Count(shot.Box(left), Rgb::Hex(0x3ED6FF), 40), 50);
}

// The 3D scene under the UI: the lit gold cube and the cyan sparks between the texts and the bar.
TEST_F(WindowFrontEnd, TheSceneIsDrawnUnderTheUi) {
  const WindowRun& run = First();
  const Picture shot = run.Shot("first.png");
  ASSERT_GT(shot.width(), 0) << run.log;
  const PixelBox middle = shot.Box(json{{"x", 0}, {"y", 400}, {"w", 1080}, {"h", 850}});
  const int gold = shot.CountIf(middle, [](Rgb p) { return p.r > 120 && p.g > 70 && p.g < p.r && p.b < 60; });
  const int cyan = shot.CountIf(middle, [](Rgb p) { return p.b > 180 && p.g > 150 && p.r < 140; });
  EXPECT_GT(gold, middle.area() / 20);
  EXPECT_GT(cyan, 20);
  // And the sky: the top corner is the sky's colour, not black.
  const Rgb corner = shot.At(2, 2);
  EXPECT_GT(corner.r + corner.g + corner.b, 100);
}

// A tap at the dumped button's centre, through the window's pointer: the button's box changes
// colour and its label its text; the title, untouched, stays the same.
TEST_F(WindowFrontEnd, ATapOnTheDumpedButtonChangesItsPicture) {
  const json before = First().Dump("first.json");
  const json button = Rect(before, "Canvas/Button");
  ASSERT_TRUE(button.is_object()) << First().log;
  const WindowRun run = WindowRun::Start("tap",
                                         "frames 20\n"
                                         "screenshot {dir}/before.png\n"
                                         "tap " +
                                             Centre(button) +
                                             "\n"
                                             "frames 3\n"
                                             "screenshot {dir}/after.png\n"
                                             "dump {dir}/after.json\n"
                                             "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const Picture a = run.Shot("before.png"), b = run.Shot("after.png");
  ASSERT_GT(a.width(), 0);
  ASSERT_GT(b.width(), 0);
  const json after = run.Dump("after.json");
  EXPECT_EQ(FindEntity(after, "Canvas/Button/Label").value("text", ""), "Taps: 1");
  const PixelBox box = b.Box(button, 6);
  EXPECT_GT(a.Share(box, Rgb::Hex(0x35C959)), 0.6);
  EXPECT_GT(b.Share(box, Rgb::Hex(0xFF4D4D)), 0.6);
  EXPECT_GT(a.Difference(b, box), 40);
  EXPECT_LT(a.Difference(b, b.Box(Rect(after, "Canvas/Title"))), 1.0);
}

// Without a GL display, a sound device or fonts the run goes on with a clear message.
TEST_F(WindowFrontEnd, MissingPiecesDegradeWithAMessage) {
  const std::string fontless = (std::filesystem::temp_directory_path() / "zarnok-no-fonts.conf").string();
  std::ofstream(fontless) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    const char* message;
    bool screenshot;
    bool said = true;  // false: the message must not appear
  };
  const Case cases[] = {
      {"nogl", {"SDL_VIDEODRIVER=dummy"}, "running headless", false},
      {"nosound", {"SDL_AUDIODRIVER=nosuchdriver"}, "no sound", true},
      // The shipped fonts need no fontconfig: text is still drawn.
      {"nofonts", {"FONTCONFIG_FILE=" + fontless}, "no font found", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRun::Settings settings;
    settings.environment = c.environment;
    const WindowRun run = WindowRun::Start(c.name, "frames 3\nscreenshot {dir}/shot.png\nquit\n", settings);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find(c.message) != std::string::npos, c.said) << run.log;
    EXPECT_EQ(run.Has("shot.png"), c.screenshot) << run.log;
  }
}

TEST_F(WindowFrontEnd, AnUnknownSceneStopsTheRunBeforeTheWindowOpens) {
  WindowRun::Settings settings;
  settings.scene = "NoSuchScene";
  const WindowRun run = WindowRun::Start("noscene", "frames 1\nscreenshot {dir}/shot.png\n", settings);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.log.find("no scene named 'NoSuchScene'"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("window "), std::string::npos) << run.log;
  EXPECT_FALSE(run.Has("shot.png"));
}

}  // namespace
