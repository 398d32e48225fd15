/*
 * Builds a small canvas for each row of a table, with stripes, a translucent dim, an optional
 * panel and a text, and draws it twice through the fixture's renderer. The first drawing, with
 * covering on, must find covers and hide vertices exactly when the row says so. The second, with
 * covering off, must report neither, and the two pictures must then agree in every pixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/backends/GlFixture.h"

// The UI's covers: found only where a quad's pixels are exactly replaced, and what they hide
// left out with the very same picture.

namespace {
using backends_test::GlFixture;
using backends_test::Picture;
using engine::Color;
using engine::Entity;
using engine::Vector2;
namespace ui = engine::ui;

class UiCover : public GlFixture {};

TEST_F(UiCover, CoversAreFoundOnlyWhereExactAndHideWithTheSamePicture) {
  Camera();
  // Solid but for a clear frame 8 texels wide, as a rounded panel's soft edge.
  auto framed = std::make_shared<engine::Texture>("framed", 64, 64, Color(0.95f, 0.9f, 0.8f, 1));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (x < 8 || y < 8 || x >= 56 || y >= 56) framed->SetPixel(x, y, Color(1, 1, 1, 0));
  auto panelSprite = std::make_shared<engine::Sprite>("framed", framed);
  // The border of 16 is wider than the clear frame of 8, so the middle slice takes texels 16 to
  // 47, all solid, while the outer slices still hold clear ones.
  panelSprite->SetBorder({16, 16, 16, 16});
  auto stripes = std::make_shared<engine::Texture>("stripes", 8, 8, Color(0.2f, 0.5f, 0.9f, 1));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; x += 2) stripes->SetPixel(x, y, Color(0.9f, 0.3f, 0.1f, 1));
  const auto stripeSprite = std::make_shared<engine::Sprite>("stripes", stripes);

  enum class Kind { Sliced, Plain, Untextured, None };
  struct Case {
    const char* name;
    Kind kind;
    float alpha, turn;
    Vector2 min, max;
    bool covers;
  };
  // On a 540x960 screen these fall on whole pixels: x from 81 to 459, y from 192 to 720. The row
  // with edges between pixel centres starts near x 66.6, y 208.4 instead.
  const Vector2 lo{0.15f, 0.2f}, hi{0.85f, 0.75f};
  const Case cases[] = {
      {"a sliced panel's solid middle", Kind::Sliced, 1, 0, lo, hi, true},
      {"edges between pixel centres", Kind::Sliced, 1, 0, {0.1234f, 0.2171f}, {0.6789f, 0.7013f}, true},
      {"just short of solid", Kind::Sliced, 0.99f, 0, lo, hi, false},
      {"turned", Kind::Sliced, 1, 10, lo, hi, false},
      {"the whole picture, clear frame and all", Kind::Plain, 1, 0, lo, hi, false},
      {"untextured, over what was gathered", Kind::Untextured, 1, 0, lo, hi, true},
      {"texts alone", Kind::None, 1, 0, lo, hi, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* canvas = Canvas();
    // Stripes seen through the dim, the dim, the panel, and a text with its outline over it.
    auto* back = Child(canvas, "Back")->Add<ui::Image>();
    back->SetSprite(stripeSprite);
    back->SetColor(Color(1, 1, 1, 0.8f));
    Child(canvas, "Dim")->Add<ui::Image>()->SetColor(Color(0, 0, 0, 0.6f));
    // With no panel only translucent images lie under the text, so no cover is expected.
    if (c.kind != Kind::None) {
      Entity* panel = Child(canvas, "Panel", c.min, c.max);
      auto* image = panel->Add<ui::Image>();
      // Without a sprite the image is one solid colour at alpha 1. With the sprite but no sliced
      // type, the clear frame is stretched along with the rest.
      if (c.kind != Kind::Untextured) image->SetSprite(panelSprite);
      if (c.kind == Kind::Sliced) image->SetType(ui::Image::Type::Sliced);
      image->SetColor(Color(1, 1, 1, c.alpha));
      panel->transform().SetLocalRotation(engine::math::FromEuler({0, 0, c.turn}));
    }
    auto* text = Child(canvas, "Text", {0.2f, 0.4f}, {0.8f, 0.6f})->Add<ui::Text>();
    text->SetText("VICTORY");
    text->SetFontSize(60);
    text->SetColor(Color(0.1f, 0.6f, 0.2f, 1));
    text->SetAlignment(ui::TextAnchor::MiddleCenter);

    renderer->ui().SetCovering(true);
    const Picture covered = Draw();
    // Read before the next drawing, which has covering off and leaves the list empty.
    EXPECT_EQ(!renderer->ui().covers().empty(), c.covers);
    EXPECT_EQ(renderer->ui().hiddenVertices() > 0, c.covers) << "the dim cut around the panel";
    renderer->ui().SetCovering(false);
    const Picture whole = Draw();
    EXPECT_TRUE(renderer->ui().covers().empty());
    EXPECT_EQ(renderer->ui().hiddenVertices(), 0u);
    ASSERT_EQ(covered.width(), whole.width());
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) {
        const auto a = covered.At(x, y), b = whole.At(x, y);
        // Adds at most one per pixel, however many channels differ, and allows no tolerance.
        differ += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    EXPECT_EQ(differ, 0) << "pixels that differ from the drawing with no cover";
    engine::DestroyNow(canvas);
  }
  // The last row leaves covering off, so it is turned back on here.
  renderer->ui().SetCovering(true);
}

}  // namespace
