#include "engine/backends/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/backends/GlFixture.h"

// Texts whose size changes from frame to frame: drawn from one picture, scaled, until they hold
// still, then exactly as a text that never moved.

namespace {
using backends_test::GlFixture;
using backends_test::Picture;
using backends_test::PixelBox;
using engine::Entity;
using engine::Vector3;
namespace ui = engine::ui;
namespace bk = engine::backends;

class TextRendererTest : public GlFixture {
 protected:
  // A text in the middle of a full-screen rectangle of a root canvas.
  ui::Text* Banner(const char* s, int size) {
    canvas = Entity::CreateWith<ui::UiTransform>("Canvas");
    canvas->Add<ui::Canvas>();
    Entity* e = Entity::CreateWith<ui::UiTransform>("Banner", &canvas->transform());
    auto& t = e->transformAs<ui::UiTransform>();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetSizeDelta({0, 0});
    auto* text = e->Add<ui::Text>();
    text->SetText(s);
    text->SetFontSize(size);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    return text;
  }
  static void Scale(ui::Text* t, float s) { t->transform().SetLocalScale(Vector3(s, s, 1)); }
  // The banner drawn by a renderer that met it only at that scale, held still.
  Picture AtRest(float scale) {
    engine::DestroyNow(canvas);
    renderer = std::make_unique<bk::FrameRenderer>();
    Scale(Banner("Level passed!", 60), scale);
    Draw();
    return Draw();
  }
  static PixelBox Whole(const Picture& p) { return {0, 0, p.width(), p.height()}; }
  static int Lit(const Picture& p) {
    return p.CountIf(Whole(p), [](backends_test::Rgb c) { return c.r > 120; });
  }

  Entity* canvas = nullptr;
};

// The banner shrinks from twice its size: the tween's frames draw no glyph but on the few that
// make its picture, and look as the text drawn at their size would; held still, it is the exact
// text again, pixel for pixel, from the atlas.
TEST_F(TextRendererTest, AScalingTextIsOnePictureUntilItHoldsStill) {
  Camera();
  ui::Text* t = Banner("Level passed!", 60);
  Draw();
  Draw();
  bk::TextRenderer& text = renderer->text();
  std::vector<float> scales;
  for (float s = 2.0f; s > 1.3f; s -= 0.06f) scales.push_back(s);
  scales.push_back(1.3f);
  int drawing = 0;
  Picture middle;
  for (size_t i = 0; i < scales.size(); ++i) {
    SCOPED_TRACE(scales[i]);
    Scale(t, scales[i]);
    const size_t glyphs = text.glyphsRasterised();
    const Picture p = Draw();
    if (text.glyphsRasterised() > glyphs) ++drawing;
    EXPECT_EQ(text.moving(), 1u);
    EXPECT_LE(text.pictures(), 1u) << "one picture for the moving text";
    if (i == scales.size() / 2) middle = p;
  }
  EXPECT_LE(drawing, 2) << "a picture on the grid serves sizes down to half of it";
  // The frame after the last step holds still: the exact text from the atlas.
  const Picture still = Draw();
  EXPECT_EQ(text.pictures(), 0u) << "its picture goes once the text holds still";
  const Picture exact = AtRest(1.3f);
  EXPECT_EQ(still.Difference(exact, Whole(exact)), 0.0);
  EXPECT_GT(Lit(exact), 1000);
  // Mid-tween it is the text at that size, but for the scaled picture's softer edges.
  const Picture sized = AtRest(scales[scales.size() / 2]);
  EXPECT_LT(middle.Difference(sized, Whole(sized)), 2.5);
  EXPECT_NEAR(Lit(middle), Lit(sized), Lit(sized) / 8);
}

// Texts drawn exactly however their size goes: two of one string at their own sizes, a text whose
// box alone changes, one scaling through sizes whose glyphs are prepared.
TEST_F(TextRendererTest, TextsOfDrawnGlyphsAreDrawnExactly) {
  bk::TextRenderer& text = renderer->text();
  text.SetWarmGlyphs(U"12", 20, 30);
  while (text.PrepareGlyphs(100) > 0) {
  }
  const struct {
    const char* what;
    std::vector<float> sizes;  // the texts of a frame
    bool boxGrows, scales;
  } cases[] = {
      {"two at their own sizes", {30, 50}, false, false},
      {"one whose box grows", {40}, true, false},
      {"one scaling through prepared sizes", {20}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int frame = 0; frame < 6; ++frame) {
      for (float size : c.sizes) {
        bk::TextRenderer::Request q;
        q.text = "12";
        q.fontSize = c.scales ? size + static_cast<float>(frame) * 2 : size;
        q.boxWidth = c.boxGrows ? 200.0f + 10.0f * static_cast<float>(frame) : 200.0f;
        const bk::TextRenderer::Block* b = text.Get(q);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->fontSize, q.fontSize);
        EXPECT_EQ(b->width, b->textureWidth) << "drawn texel for texel";
      }
      EXPECT_EQ(text.moving(), 0u);
      text.EndFrame();
    }
    text.EndFrame();
    text.EndFrame();
  }
}

// A text growing and shrinking over many frames holds one picture at a time, and none once it is
// gone; the glyphs it drew are few, however many sizes it took.
TEST_F(TextRendererTest, MovingTextsHoldOnePictureEachAndLetItGo) {
  bk::TextRenderer& text = renderer->text();
  bk::TextRenderer::Request q;
  q.text = "VICTORY";
  size_t most = 0;
  const size_t glyphs = text.glyphsRasterised();
  const struct { float from, to; } tweens[] = {{10, 400}, {400, 12}};
  for (const auto& tween : tweens)
    for (int frame = 0; frame <= 60; ++frame) {
      // Its box scales with it, as a scaled widget's does.
      q.fontSize = tween.from * std::pow(tween.to / tween.from, static_cast<float>(frame) / 60.0f);
      q.boxWidth = q.fontSize * 10;
      q.boxHeight = q.fontSize * 2;
      const bk::TextRenderer::Block* b = text.Get(q);
      ASSERT_NE(b, nullptr);
      if (text.moving() > 0 && b->textureWidth != b->width) {
        // Scaled down, never up, and by half at most.
        EXPECT_LT(b->width, b->textureWidth);
        EXPECT_GE(b->width * 2 + 2, b->textureWidth);
      }
      EXPECT_LE(text.moving(), 1u);
      most = std::max(most, text.textureBytes());
      text.EndFrame();
    }
  EXPECT_LT(text.glyphsRasterised() - glyphs, 7u * 24) << "a picture every few sizes, not every frame";
  EXPECT_LT(most, size_t(16) << 20);
  text.EndFrame();
  text.EndFrame();
  EXPECT_EQ(text.moving(), 0u);
}

}  // namespace
