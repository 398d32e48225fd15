#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/backends/GlProgram.h"
#include "engine/backends/Shaders.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "tests/backends/GlFixture.h"
#include "tests/backends/GlMode.h"

// Pictures drawn in this process through an offscreen window, read back pixel by pixel.

namespace {
using backends_test::GlFixture;
using backends_test::Picture;
using backends_test::PixelBox;
using backends_test::Rgb;
using engine::Color;
using engine::Entity;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
namespace bk = engine::backends;

class GlDraw : public GlFixture {
 protected:
  PixelBox Whole(const Picture& p) const { return {0, 0, p.width(), p.height()}; }
  PixelBox Centre(const Picture& p, int half = 10) const {
    return {p.width() / 2 - half, p.height() / 2 - half, p.width() / 2 + half, p.height() / 2 + half};
  }
  static void ExpectNear(Rgb got, Rgb want, int tolerance = 12) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }
};

TEST_F(GlDraw, ShadersBuildForOpenGl33AndOpenGlEs3) {
  struct Case {
    const char* name;
    const char* vertex;
    const char* fragment;
  };
  const Case cases[] = {{"mesh", bk::shaders::kMeshVertex, bk::shaders::kMeshFragment},
                        {"flat", bk::shaders::kFlatVertex, bk::shaders::kFlatFragment}};
  // An ES context builds only its own dialect; desktop OpenGL builds both.
  std::vector<bk::GlProgram::Dialect> dialects = {bk::GlProgram::Dialect::Gles3};
  if (!backends_test::TestingEs()) dialects.push_back(bk::GlProgram::Dialect::Gl33);
  for (const Case& c : cases)
    for (auto dialect : dialects) {
      SCOPED_TRACE(std::string(c.name) + (dialect == bk::GlProgram::Dialect::Gl33 ? " 330 core" : " 300 es"));
      bk::GlProgram p;
      EXPECT_TRUE(p.Build(c.vertex, c.fragment, dialect)) << p.error();
    }
  bk::GlProgram broken;
  EXPECT_FALSE(broken.Build(bk::shaders::kFlatVertex, "precision mediump float; void main() { nonsense; }",
                            bk::FrameRenderer::ContextDialect()));
  EXPECT_NE(broken.error().find("fragment"), std::string::npos);
}

// Phones run mediump floats at 16 bits: every world-space value of the mesh fragment shader
// (positions, the camera, light positions, fog distances) is declared highp.
TEST_F(GlDraw, WorldSpaceValuesOfTheMeshShaderAreHighPrecision) {
  const std::string source = bk::shaders::kMeshFragment;
  bk::GlProgram p;
  ASSERT_TRUE(p.Build(bk::shaders::kMeshVertex, bk::shaders::kMeshFragment, bk::GlProgram::Dialect::Gles3))
      << p.error();
  const std::string defaultPrecision = source.substr(0, source.find('\n'));
  const bool highByDefault = defaultPrecision.find("highp") != std::string::npos;
  for (const char* name : {"vWorld;", "uCameraPosition;", "uLightPosition[", "uFogParams;", "toEye ", "toLight ",
                           "dist ", "dx ", "dy ", " d "}) {
    SCOPED_TRACE(name);
    const size_t at = source.find(name);
    ASSERT_NE(at, std::string::npos);
    const size_t lineStart = source.rfind('\n', at) + 1;
    const std::string declaration = source.substr(lineStart, at - lineStart);
    EXPECT_TRUE(highByDefault || declaration.find("highp") != std::string::npos) << declaration;
  }
}

// Texture coordinates too: at 16 bits they step by half a texel of a 1024-texel glyph page.
TEST_F(GlDraw, TextureCoordinatesAreHighPrecisionInEveryFragmentText) {
  for (const char* source : {bk::shaders::kMeshFragment, bk::shaders::kFlatFragment}) {
    const std::string text = source;
    const size_t at = text.find(" vUv;");
    ASSERT_NE(at, std::string::npos) << text;
    const size_t lineStart = text.rfind('\n', at) + 1;
    EXPECT_EQ(text.substr(lineStart, at - lineStart), "in highp vec2") << text;
  }
}

// Texture row 0 is the bottom row: a sprite red at the bottom and blue at the top shows so.
TEST_F(GlDraw, SpritesShowTheirTextureTheRightWayUp) {
  auto tex = std::make_shared<engine::Texture>("t", 2, 2);
  tex->filter = engine::TextureFilter::Point;
  tex->SetPixel(0, 0, Color(1, 0, 0));
  tex->SetPixel(1, 0, Color(1, 0, 0));
  tex->SetPixel(0, 1, Color(0, 0, 1));
  tex->SetPixel(1, 1, Color(0, 0, 1));
  Child(Canvas(), "Image")->Add<ui::Image>()->SetSprite(std::make_shared<engine::Sprite>("t", tex));
  const Picture p = Draw();
  ExpectNear(Mean(p, {0, 0, p.width(), p.height() / 2 - 2}), {0, 0, 255});
  ExpectNear(Mean(p, {0, p.height() / 2 + 2, p.width(), p.height()}), {255, 0, 0});
}

// A sliced sprite keeps its border's size: a 4x4 picture with a one-pixel red ring round a green
// middle, at one
// pixel per hundred canvas units the ring is 100 screen pixels wide whatever the rectangle.
TEST_F(GlDraw, SlicedImagesKeepTheirBorderSize) {
  auto tex = std::make_shared<engine::Texture>("ring", 4, 4, Color(1, 0, 0));
  tex->filter = engine::TextureFilter::Point;
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) tex->SetPixel(x, y, Color(0, 1, 0));
  auto sprite = std::make_shared<engine::Sprite>("ring", tex);
  sprite->SetBorder({1, 1, 1, 1});
  sprite->pixelsPerUnit = 1;  // one sprite pixel is 100 canvas units
  auto* img = Child(Canvas(), "Sliced")->Add<ui::Image>();
  img->SetSprite(sprite);
  img->SetType(ui::Image::Type::Sliced);
  const Picture p = Draw();
  ExpectNear(Mean(p, {10, 400, 90, 500}), {255, 0, 0});    // left border
  ExpectNear(Mean(p, {110, 400, 430, 500}), {0, 255, 0});  // stretched middle
  ExpectNear(Mean(p, {450, 400, 530, 500}), {255, 0, 0});  // right border
  ExpectNear(Mean(p, {200, 10, 300, 90}), {255, 0, 0});    // top border
  ExpectNear(Mean(p, {200, 110, 300, 850}), {0, 255, 0});
}

TEST_F(GlDraw, FilledImagesShowTheirPart) {
  struct Case {
    ui::Image::FillMethod method;
    int origin;
    PixelBox filled, empty;  // as shares of 540x960
  };
  const Case cases[] = {
      {ui::Image::FillMethod::Horizontal, 0, {0, 0, 260, 960}, {280, 0, 540, 960}},
      {ui::Image::FillMethod::Horizontal, 1, {280, 0, 540, 960}, {0, 0, 260, 960}},
      {ui::Image::FillMethod::Vertical, 0, {0, 500, 540, 960}, {0, 0, 540, 460}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    Entity* canvas = Canvas();
    auto* img = Child(canvas, "Fill")->Add<ui::Image>();
    img->SetColor(Color(0, 1, 0));
    img->SetType(ui::Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(0.5f);
    const Picture p = Draw();
    ExpectNear(Mean(p, c.filled), {0, 255, 0});
    EXPECT_LT(p.Share(c.empty, {0, 255, 0}), 0.01);
    engine::DestroyNow(canvas);
  }
}

// Group alpha and the widget tint multiply the drawn colour.
TEST_F(GlDraw, GroupAlphaAndTintDimTheGraphic) {
  Camera();  // black background
  Entity* canvas = Canvas();
  Entity* left = Child(canvas, "Left", {0, 0}, {0.5f, 1});
  left->Add<ui::UiGroup>()->SetAlpha(0.5f);
  left->Add<ui::Image>()->SetColor(Color::White());
  Entity* right = Child(canvas, "Right", {0.5f, 0}, {1, 1});
  auto* tinted = right->Add<ui::Image>();
  tinted->SetColor(Color(1, 1, 0));
  tinted->SetTint(Color(0.5f, 0.5f, 0.5f, 1));
  const Picture p = Draw();
  ExpectNear(Mean(p, {10, 10, 260, 950}), {128, 128, 128}, 4);
  ExpectNear(Mean(p, {280, 10, 530, 950}), {128, 128, 0}, 4);
}

// A solid untextured rectangle under the rest of the UI, or over all of it covering the whole
// screen, is filled by a clear, which a software driver does without shading, and so is a
// translucent one inside the last clear with nothing drawn since: the picture is the one
// drawing them gives, to the pixel, with what is drawn over them blended on top. The same
// rectangles with a white picture are drawn as triangles, for the comparison.
TEST_F(GlDraw, BackdropsClearedInsteadOfDrawnGiveTheSamePicture) {
  Camera();  // black background
  auto white = std::make_shared<engine::Texture>("white", 1, 1);
  white->SetPixel(0, 0, Color::White());
  const auto whiteSprite = std::make_shared<engine::Sprite>("white", white);
  enum class Under { Nothing, Drawn, Solid };
  struct Case {
    const char* name;
    Under under;  // what lies below: a picture always drawn, or a solid backdrop
    Vector2 min, max;
    Color colour;
    float turn;  // degrees about the view axis
    bool cleared;
    bool besidePicture = false;  // a picture drawn before it at the top of the screen
  };
  const Color blue(0.3f, 0.6f, 0.9f), violet(0.42f, 0.27f, 0.71f, 0.85f);
  const Case cases[] = {
      {"the whole screen", Under::Nothing, {0, 0}, {1, 1}, Color::FromHex(0x1B1F3A), 0, true},
      {"edges between pixel centres", Under::Nothing, {0.1234f, 0.2171f}, {0.6789f, 0.7013f}, blue, 0, true},
      {"the whole screen over a picture", Under::Drawn, {0, 0}, {1, 1}, blue, 0, true},
      {"part of the screen over a picture", Under::Drawn, {0.1f, 0.1f}, {0.9f, 0.9f}, blue, 0, false},
      {"translucent over a solid backdrop", Under::Solid, {0, 0}, {1, 0.45f}, violet, 0, true},
      {"translucent over a picture", Under::Drawn, {0, 0}, {1, 0.45f}, violet, 0, false},
      {"translucent over nothing", Under::Nothing, {0, 0}, {1, 1}, violet, 0, false},
      {"turned", Under::Nothing, {0.2f, 0.2f}, {0.8f, 0.8f}, blue, 10, false},
      {"beside a picture", Under::Nothing, {0.1f, 0.1f}, {0.9f, 0.7f}, blue, 0, true, true},
      {"translucent over a solid backdrop, beside a picture", Under::Solid, {0, 0}, {1, 0.45f}, violet, 0, true, true},
      {"translucent meeting the edge of a picture", Under::Solid, {0, 0}, {1, 0.8f}, violet, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* canvas = Canvas();
    ui::Image* under = nullptr;
    if (c.under != Under::Nothing) {
      under = Child(canvas, "Under")->Add<ui::Image>();
      under->SetColor(Color::FromHex(0x1B1F3A));
      if (c.under == Under::Drawn) under->SetSprite(whiteSprite);
    }
    if (c.besidePicture) {
      auto* beside = Child(canvas, "Beside", {0.2f, 0.8f}, {0.8f, 1})->Add<ui::Image>();
      beside->SetSprite(whiteSprite);
      beside->SetColor(Color(0.1f, 0.9f, 0.2f));
    }
    Entity* backdrop = Child(canvas, "Backdrop", c.min, c.max);
    auto* image = backdrop->Add<ui::Image>();
    image->SetColor(c.colour);
    backdrop->transform().SetLocalRotation(engine::math::FromEuler({0, 0, c.turn}));
    Child(canvas, "Strip", {0, 0.4f}, {1, 0.6f})->Add<ui::Image>()->SetColor(Color(1, 0.5f, 0, 0.5f));

    const Picture cleared = Draw();
    const double underPixels = c.under == Under::Solid ? double(cleared.width()) * cleared.height() : 0;
    EXPECT_EQ(renderer->ui().clearedPixels() > underPixels, c.cleared);
    image->SetSprite(whiteSprite);
    if (under) under->SetSprite(whiteSprite);
    const Picture drawn = Draw();
    EXPECT_EQ(renderer->ui().clearedPixels(), 0);
    ASSERT_EQ(cleared.width(), drawn.width());
    // OpenGL ES shades the colour at medium precision, which can round a step away from the
    // clear's own conversion; desktop OpenGL gives the very same bytes.
    const int step = backends_test::TestingEs() ? 1 : 0;
    int differ = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const Rgb a = cleared.At(x, y), b = drawn.At(x, y);
        differ += std::abs(a.r - b.r) > step || std::abs(a.g - b.g) > step || std::abs(a.b - b.b) > step;
      }
    EXPECT_EQ(differ, 0) << "pixels that differ from the drawn backdrop";
    // The strip is blended over the backdrop in both.
    const Rgb mid = drawn.At(drawn.width() / 2, drawn.height() / 2);
    EXPECT_GT(mid.r, 120);
    engine::DestroyNow(canvas);
  }
}

TEST_F(GlDraw, TextsAreDrawnWithTheirOutline) {
  Camera();
  for (bool outlined : {false, true}) {
    SCOPED_TRACE(outlined);
    Entity* canvas = Canvas();
    auto* t = Child(canvas, "Text")->Add<ui::Text>();
    t->SetText("HHHH");
    t->SetFontSize(120);
    t->SetColor(Color::White());
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    if (outlined) {
      auto* o = t->entity().Add<ui::Outline>();
      o->SetEffectColor(Color(1, 0, 0));
      o->SetEffectDistance({4, -4});
    }
    const Picture p = Draw();
    EXPECT_GT(p.Count(Whole(p), {255, 255, 255}, 10), 500);
    const int red = p.Count(Whole(p), {255, 0, 0}, 40);
    if (outlined)
      EXPECT_GT(red, 200);
    else
      EXPECT_EQ(red, 0);
    // The letters sit in the middle of the rectangle.
    EXPECT_EQ(p.Count({0, 0, 540, 380}, {255, 255, 255}, 10), 0);
    engine::DestroyNow(canvas);
  }
}

TEST_F(GlDraw, RichTextColoursRunsAndHidesItsTags) {
  Camera();
  auto* t = Child(Canvas(), "Text")->Add<ui::Text>();
  t->SetText("<color=#00FF00>HH</color><b>HH</b>");
  t->SetFontSize(100);
  t->SetAlignment(ui::TextAnchor::MiddleCenter);
  const Picture p = Draw();
  EXPECT_GT(p.Count(Whole(p), {0, 255, 0}, 10), 300);
  EXPECT_GT(p.Count(Whole(p), {255, 255, 255}, 10), 300);
}

// An upright text is drawn as quads from the glyph atlas, a turned one as a picture of it; the
// two show the same pixels: coloured runs, outlines and translucent texts included, on a backdrop
// that shows through. The text turned half round about the screen's centre, its frame turned back,
// is the upright frame.
TEST_F(GlDraw, TextsFromTheAtlasShowThePixelsOfTheirPicture) {
  Camera();
  bk::TextRenderer& text = renderer->text();
  const struct {
    const char* text;
    int size;
    Color color;
    bool outlined;
  } cases[] = {
      {"HHHH", 90, Color::White(), false},
      {"<color=#00FF00>HH</color>HH", 70, Color::White(), false},
      {"HIH", 80, Color(1, 0.8f, 0.2f, 0.6f), true},
      {"Coins 98.7K\nIncome 1.2M/s", 36, Color::White(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Entity* canvas = Canvas();
    auto* backdrop = Child(canvas, "Backdrop")->Add<ui::Image>();
    backdrop->SetColor(Color(0.1f, 0.3f, 0.5f));
    auto* t = Child(canvas, "Text")->Add<ui::Text>();
    t->SetText(c.text);
    t->SetFontSize(c.size);
    t->SetColor(c.color);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    if (c.outlined) {
      auto* o = t->entity().Add<ui::Outline>();
      o->SetEffectColor(Color(1, 0, 0, 0.7f));
      o->SetEffectDistance({3, -3});
    }
    const size_t pictures = text.pictures(), laid = text.cached() - text.pictures();
    const Picture glyphs = Draw();
    EXPECT_EQ(text.cached() - text.pictures(), laid + 1) << "the upright text is laid out from the atlas";
    EXPECT_EQ(text.pictures(), pictures);
    t->transform().SetLocalRotation(engine::math::FromEuler({0, 0, 180}));
    const Picture turned = Draw();
    EXPECT_EQ(text.pictures(), pictures + 1) << "the turned text is a picture";
    EXPECT_GT(glyphs.Count(Whole(glyphs), {25, 76, 127}, 2), 1000) << "the backdrop shows";
    // The two place the block on whole pixels from opposite corners: a pixel apart at most.
    const int w = glyphs.width(), h = glyphs.height();
    int best = 256, lit = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int worst = 0;
        for (int y = 1; y + 1 < h && worst <= best; ++y)
          for (int x = 1; x + 1 < w; ++x) {
            const Rgb a = glyphs.At(x, y), b = turned.At(w - 1 - x + dx, h - 1 - y + dy);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
          }
        best = std::min(best, worst);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) lit += glyphs.At(x, y).r > 120 ? 1 : 0;
    EXPECT_GT(lit, 300);
    EXPECT_LE(best, 1);
    engine::DestroyNow(canvas);
  }
}

TEST_F(GlDraw, BestFitShrinksTextsToTheirBox) {
  bk::TextRenderer& text = renderer->text();
  bk::TextRenderer::Request q;
  q.text = "A long line of words that cannot fit";
  q.fontSize = 60;
  q.minSize = 8;
  q.boxWidth = 200;
  q.boxHeight = 50;
  q.bestFit = true;
  const auto* fitted = text.Get(q);
  ASSERT_NE(fitted, nullptr);
  EXPECT_LT(fitted->fontSize, 60);
  EXPECT_GE(fitted->fontSize, 8);
  EXPECT_LE(fitted->width, 202);
  EXPECT_LE(fitted->height, 51);
  q.bestFit = false;
  const auto* wrapped = text.Get(q);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->fontSize, 60);
  EXPECT_LT(wrapped->height, 2 * 60);  // lines below the box are left out, the first stays
  q.boxHeight = 500;
  const auto* tall = text.Get(q);
  ASSERT_NE(tall, nullptr);
  EXPECT_GT(tall->height, 3 * 60);  // wrapped onto several lines
  EXPECT_LE(tall->height, 500);
  q.text = "";
  EXPECT_EQ(text.Get(q), nullptr);
}

TEST_F(GlDraw, ChineseRunsComeFromTheChineseFont) {
  bk::TextRenderer& text = renderer->text();
  ASSERT_TRUE(text.hasFont());
  ASSERT_TRUE(text.hasChinese());
  const std::string latin = text.FontFileFor(U'A'), chinese = text.FontFileFor(U'中');
  EXPECT_NE(latin.find("DejaVuSans"), std::string::npos) << latin;
  EXPECT_FALSE(chinese.empty());
  EXPECT_NE(chinese, latin);
  EXPECT_EQ(text.FontFileFor(U'é'), latin);
}

// A quad facing the camera in orange: ambient and a light facing it brighten it; "Unlit"
// shaders ignore the lights.
TEST_F(GlDraw, MeshesAreLitByTheAmbientAndTheDirectionalLight) {
  struct Case {
    const char* shader;
    Color ambient;
    bool light;
    Rgb expected;
  };
  const Case cases[] = {
      {"Standard", Color::Black(), false, {0, 0, 0}},
      {"Standard", Color(1, 1, 1), false, {255, 128, 0}},
      {"Standard", Color(0.5f, 0.5f, 0.5f), false, {128, 64, 0}},
      {"Standard", Color::Black(), true, {255, 128, 0}},
      {"Unlit/Color", Color::Black(), false, {255, 128, 0}},
  };
  Camera();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shader) + (c.light ? " lit" : ""));
    engine::RenderSettings::SetAmbientColor(c.ambient);
    engine::MeshRenderer* m = Mesh(engine::Primitives::Quad(), Color(1, 0.5f, 0));
    m->sharedMaterial()->SetShader(c.shader);
    Entity* sun = nullptr;
    if (c.light) {
      sun = Entity::Create("Sun");  // shines along +z, onto the face the camera sees
      sun->Add<engine::Light>();
    }
    const Picture p = Draw();
    ExpectNear(Mean(p, Centre(p)), c.expected, 6);
    engine::DestroyNow(&m->entity());
    if (sun) engine::DestroyNow(sun);
  }
}

// The material properties the shooting levels write: a tint, the hit flash, an emission colour;
// set on the material or through a property block they change the drawn colour alike.
TEST_F(GlDraw, TintFlashAndEmissionChangeTheDrawnColour) {
  struct Case {
    const char* name;
    const char* property;  // null: none
    Color color;           // colour properties
    float value;           // float properties
    bool block;
    Rgb expected;
  };
  const Case cases[] = {
      {"plain", nullptr, {}, 0, false, {128, 128, 128}},
      {"tint", "_MainColor", Color(1, 0, 0), 0, false, {128, 0, 0}},
      {"tint in a block", "_MainColor", Color(0, 1, 0), 0, true, {0, 128, 0}},
      {"flash", "_Metallic", {}, -0.2f, true, {191, 191, 191}},
      {"flash over", "_Metallic", {}, 0, true, {128, 128, 128}},
      {"emission", "_EmisColor", Color(0, 0.25f, 0), 0, false, {128, 191, 128}},
  };
  Camera();
  engine::RenderSettings::SetAmbientColor(Color(1, 1, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MeshRenderer* m = Mesh(engine::Primitives::Quad(), Color(0.5f, 0.5f, 0.5f));
    if (c.property) {
      const bool isFloat = std::string(c.property) == "_Metallic";
      if (c.block) {
        engine::PropertyBlock block;
        if (isFloat)
          block.SetFloat(c.property, c.value);
        else
          block.SetColor(c.property, c.color);
        m->SetPropertyBlock(block);
      } else if (isFloat) {
        m->sharedMaterial()->SetFloat(c.property, c.value);
      } else {
        m->sharedMaterial()->SetColor(c.property, c.color);
      }
    }
    const Picture p = Draw();
    ExpectNear(Mean(p, Centre(p)), c.expected, 6);
    engine::DestroyNow(&m->entity());
  }
}

// A white quad in the dark lit only by a point or spot light 1 m in front of it: a point light
// reaches the corners, a spot light of a 60 degree cone only the middle, neither beyond range or
// behind a spot.
TEST_F(GlDraw, PointAndSpotLightsLightWhatTheyReach) {
  struct Case {
    const char* name;
    engine::LightType type;
    float range;
    Vector3 euler;  // the light shines along its +z
    bool centreLit, cornerLit;
  };
  const Case cases[] = {
      {"point", engine::LightType::Point, 5, {0, 0, 0}, true, true},
      {"point out of range", engine::LightType::Point, 0.6f, {0, 0, 0}, false, false},
      {"spot", engine::LightType::Spot, 5, {0, 0, 0}, true, false},
      {"spot turned away", engine::LightType::Spot, 5, {0, 180, 0}, false, false},
  };
  Camera();
  engine::RenderSettings::SetAmbientColor(Color::Black());
  engine::MeshRenderer* m = Mesh(engine::Primitives::Quad(), Color(1, 1, 1));
  m->transform().SetLocalScale({2, 2, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* e = Entity::Create("Lamp");
    e->transform().SetPosition({0, 0, -1});
    e->transform().SetEulerAngles(c.euler);
    auto* light = e->Add<engine::Light>();
    light->type = c.type;
    light->range = c.range;
    light->spotAngle = 60;
    const Picture p = Draw();
    const Rgb centre = Mean(p, Centre(p, 4));
    // 0.8 m up and right of the middle (222 px at 3 m under a 60 degree view), 48 degrees off the
    // light's axis.
    const Rgb corner = Mean(p, {p.width() / 2 + 218, p.height() / 2 - 226, p.width() / 2 + 226, p.height() / 2 - 218});
    EXPECT_EQ(centre.r > 120, c.centreLit) << int(centre.r);
    EXPECT_EQ(corner.r > 40, c.cornerLit) << int(corner.r);
    engine::DestroyNow(e);
  }
}

// Fog mixes toward its colour with distance by the scene's mode; an unlit quad 3 m away.
TEST_F(GlDraw, FogFadesMeshesTowardItsColour) {
  struct Case {
    const char* name;
    bool on;
    engine::FogMode mode;
    Rgb expected;
  };
  const Case cases[] = {
      {"off", false, engine::FogMode::Linear, {255, 255, 255}},
      {"linear, 0 to 6 m", true, engine::FogMode::Linear, {128, 128, 255}},
      {"exponential, 0.231", true, engine::FogMode::Exponential, {128, 128, 255}},
      {"exponential squared, 0.2775", true, engine::FogMode::ExponentialSquared, {128, 128, 255}},
  };
  Camera();
  Mesh(engine::Primitives::Quad(), Color(1, 1, 1), "Unlit/Color");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RenderSettings::SetFog(c.on);
    engine::RenderSettings::SetFogMode(c.mode);
    engine::RenderSettings::SetFogColor(Color(0, 0, 1));
    engine::RenderSettings::SetFogRange(0, 6);
    // exp(-3 d) = 0.5 and exp(-(3 d)^2) = 0.5
    engine::RenderSettings::SetFogDensity(c.mode == engine::FogMode::Exponential ? 0.231f : 0.2775f);
    const Picture p = Draw();
    ExpectNear(Mean(p, Centre(p)), c.expected, 8);
  }
  engine::RenderSettings::Reset();
}

// Outline properties on a renderer draw a shell of the mesh scaled by the per-axis factors in
// the outline colour around it; without a factor above 1 there is none.
TEST_F(GlDraw, OutlinePropertiesDrawAShellAroundTheMesh) {
  Camera();
  engine::MeshRenderer* m = Mesh(engine::Primitives::Cube(), Color(1, 1, 1), "Unlit/Color");
  const auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  engine::PropertyBlock block;
  block.SetColor("_OutLineColor", Color(1, 0, 0));
  m->SetPropertyBlock(block);
  EXPECT_EQ(Draw().CountIf({0, 0, 540, 960}, red), 0);
  block.SetFloat("_OutLineRealScaleX", 1.2f);
  block.SetFloat("_OutLineRealScaleY", 1.2f);
  block.SetFloat("_OutLineRealScaleZ", 1.2f);
  m->SetPropertyBlock(block);
  const Picture p = Draw();
  EXPECT_GT(p.CountIf(Whole(p), red), 1000);
  ExpectNear(Mean(p, Centre(p)), {255, 255, 255}, 2);
  // Wider on x only: more red beside the cube than above it.
  block.SetFloat("_OutLineRealScaleY", 1.0f);
  block.SetFloat("_OutLineRealScaleZ", 1.0f);
  m->SetPropertyBlock(block);
  const Picture wide = Draw();
  const int side = wide.CountIf({0, 430, 540, 530}, red), above = wide.CountIf({220, 0, 320, 960}, red);
  EXPECT_GT(side, 200);
  EXPECT_LT(above, side / 4);
}

// Registered pictures can be uploaded a few per frame ahead of use (a loading screen spreads
// them); each frame counts what it uploaded, and a preloaded picture costs no upload when drawn.
TEST_F(GlDraw, RegisteredPicturesPreloadAFewPerFrameAndFramesCountUploads) {
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  for (int i = 0; i < 5; ++i) {
    auto t = std::make_shared<engine::Texture>("Preload" + std::to_string(i), 16, 8);
    engine::TextureRegistry::Register("preloadtest/" + std::to_string(i), t);
    pictures.push_back(t);
  }
  auto sprite = std::make_shared<engine::Sprite>("PreloadSprite", std::make_shared<engine::Texture>("S", 4, 4),
                                                 engine::PixelRect{0, 0, 4, 4});
  engine::SpriteRegistry::Register("preloadtest/sprite", sprite);
  Camera();
  // The first frames upload what is registered, a few each.
  Draw();
  EXPECT_LE(renderer->lastFrameUploads().textures, bk::FrameRenderer::kPreloadsPerFrame);
  EXPECT_GT(renderer->lastFrameUploads().textures, 0);
  while (renderer->PreloadRegistered(100) > 0) {
  }
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 0);
  // New versions: two per call, six in all, counted in the frame that follows (frames preload
  // by themselves only after a new registration).
  for (auto& t : pictures) t->SetPixel(0, 0, Color(1, 0, 0));
  sprite->texture()->SetPixel(0, 0, Color(0, 1, 0));
  EXPECT_EQ(renderer->PreloadRegistered(2), 4);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 2);
  EXPECT_EQ(renderer->lastFrameUploads().bytes, 2u * 16 * 8 * 4);
  EXPECT_EQ(renderer->PreloadRegistered(2), 2);
  EXPECT_EQ(renderer->PreloadRegistered(2), 0);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 4);
  // Drawn now, they upload nothing.
  Entity* c = Canvas();
  auto* image = Child(c, "Picture")->Add<ui::Image>();
  image->SetSprite(sprite);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 0);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 0);
  // A new registration: frames upload it (and any other waiting one) by themselves.
  auto late = std::make_shared<engine::Texture>("Late", 8, 8);
  engine::TextureRegistry::Register("preloadtest/late", late);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 1);
  for (int i = 0; i < 5; ++i) engine::TextureRegistry::Remove("preloadtest/" + std::to_string(i));
  engine::TextureRegistry::Remove("preloadtest/late");
  engine::SpriteRegistry::Remove("preloadtest/sprite");
}

// A world with nothing 3D draws its background straight into the picture (no multisampled pass);
// the picture is the same, and the first mesh brings the multisampled pass back.
TEST_F(GlDraw, TheMultisampledPassRunsOnlyWhenThereIsSomething3D) {
  renderer = std::make_unique<engine::backends::FrameRenderer>(4);
  ASSERT_EQ(renderer->samples(), 4) << "the driver offers 4x";
  engine::Camera* cam = Camera();
  cam->backgroundColor = Color(0, 0, 1);
  Entity* c = Canvas();
  auto* image = Child(c, "Half", {0, 0}, {1, 0.5f})->Add<ui::Image>();
  image->SetColor(Color(1, 0, 0));
  const Picture flat = Draw();
  EXPECT_FALSE(renderer->lastFrameMultisampled());
  ExpectNear(Mean(flat, {0, 0, flat.width(), flat.height() / 2 - 2}), {0, 0, 255}, 2);
  ExpectNear(Mean(flat, {0, flat.height() / 2 + 2, flat.width(), flat.height()}), {255, 0, 0}, 2);
  Mesh(engine::Primitives::Cube(), Color(0, 1, 0), "Unlit/Color")->entity().transform().SetLocalPosition({0, 5, 0});
  const Picture deep = Draw();  // the cube is out of view: the same picture
  EXPECT_TRUE(renderer->lastFrameMultisampled());
  ExpectNear(Mean(deep, {0, 0, deep.width(), deep.height() / 2 - 2}), {0, 0, 255}, 2);
  ExpectNear(Mean(deep, {0, deep.height() / 2 + 2, deep.width(), deep.height()}), {255, 0, 0}, 2);
}

// The renderer picks no multisampling on a software driver, 4x elsewhere; a nearer mesh still
// hides a farther one when the 3D pass draws straight into the picture.
TEST_F(GlDraw, ASoftwareDriverDrawsWithoutMultisamplingAndKeepsDepth) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  EXPECT_EQ(renderer->samples(), renderer->software() ? 0 : 4);
  EXPECT_EQ(renderer->software(), engine::backends::FrameRenderer::SoftwareDriver(name ? name : "")) << name;
  renderer = std::make_unique<engine::backends::FrameRenderer>(0);
  engine::Camera* cam = Camera();
  cam->backgroundColor = Color(0, 0, 0);
  // Nearest first, the far cube is drawn last: only depth keeps it behind.
  Mesh(engine::Primitives::Cube(), Color(1, 0, 0), "Unlit/Color")->entity().transform().SetLocalPosition({0, 0, 0});
  Mesh(engine::Primitives::Cube(), Color(0, 1, 0), "Unlit/Color")->entity().transform().SetLocalPosition({0, 0, 3});
  const Picture p = Draw();
  EXPECT_FALSE(renderer->lastFrameMultisampled());
  const int cx = p.width() / 2, cy = p.height() / 2;
  ExpectNear(Mean(p, {cx - 3, cy - 3, cx + 3, cy + 3}), {255, 0, 0}, 2);
}

TEST(FrameRendererDriver, SoftwareRenderersAreKnownByName) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49)", false},
      {"", false},
  };
  for (const auto& [name, software] : cases)
    EXPECT_EQ(engine::backends::FrameRenderer::SoftwareDriver(name), software) << name;
}

// A text with glyphs new to the atlas puts their page up in its frame, which counts as an upload
// of that frame. From then on that text, and any other text of the same glyphs, costs no upload.
TEST_F(GlDraw, GlyphPagesCountWithTheFramesUploads) {
  Camera();
  Draw();  // whatever the fixture's first frames upload
  while (renderer->PreloadRegistered(100) > 0) {
  }
  Draw();
  auto* t = Child(Canvas(), "Text")->Add<ui::Text>();
  t->SetText("Counted");
  t->SetFontSize(40);
  const struct {
    const char* text;
    int texts;
  } frames[] = {{"Counted", 1},       {"Counted", 0},     {"Counted again", 1},
                {"Counted again", 0}, {"Coded again", 0}, {"Counted", 0}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.text);
    t->SetText(f.text);
    Draw();
    EXPECT_EQ(renderer->lastFrameUploads().texts, f.texts);
    EXPECT_EQ(renderer->lastFrameUploads().textures, 0);
    EXPECT_EQ(renderer->lastFrameUploads().bytes > 0, f.texts > 0);
  }
}

// Glyphs new to a page that a text of the frame already draws from go up into that page as rows
// (no picture, no new page), and the frame shows both texts as a frame that met them at once.
TEST_F(GlDraw, GlyphsNewToAPageInUseGoUpAsRows) {
  Camera();
  auto frame = [&](bool both, bool stepwise) {
    renderer = std::make_unique<bk::FrameRenderer>();
    Entity* canvas = Canvas();
    auto* first = Child(canvas, "First", {0, 0.6f}, {1, 1})->Add<ui::Text>();
    first->SetText("Level 12");
    first->SetFontSize(60);
    if (stepwise) Draw();
    auto* second = Child(canvas, "Second", {0, 0}, {1, 0.5f})->Add<ui::Text>();
    second->SetText(both ? "Quiz wharf" : "");
    second->SetFontSize(60);
    const Picture p = Draw();
    EXPECT_EQ(renderer->text().pictures(), 0u);
    EXPECT_EQ(renderer->text().glyphPages(), 1u);
    engine::DestroyNow(canvas);
    return p;
  };
  const Picture once = frame(true, false);
  const Picture later = frame(true, true);
  const size_t rows = renderer->lastFrameUploads().bytes;
  EXPECT_GT(rows, 0u);
  EXPECT_LT(rows, size_t(bk::GlyphAtlas::kPageSize) * bk::GlyphAtlas::kPageSize / 4) << "rows, not the page";
  EXPECT_EQ(renderer->lastFrameUploads().texts, 1);
  EXPECT_EQ(later.Difference(once, Whole(once)), 0.0);
  EXPECT_GT(once.Difference(frame(false, false), Whole(once)), 0.1) << "the second text shows";
}

// Prepared before the first frame, the pages the warm glyphs will fill exist already: the frames
// that draw those glyphs put them up as rows and never make a page.
TEST_F(GlDraw, PagesOfThePreparedGlyphsAreOpenedBeforeTheFirstFrame) {
  Camera();
  std::u32string printable;
  for (char32_t c = U' '; c <= U'~'; ++c) printable.push_back(c);
  bk::TextRenderer& text = renderer->text();
  text.SetWarmGlyphs(printable, 10, 44);
  renderer->PrepareEverything(window->drawableWidth(), window->drawableHeight());
  const size_t pages = text.glyphPages();
  EXPECT_GE(pages, 2u);
  EXPECT_EQ(text.textureBytes(), pages * bk::GlyphAtlas::kPageSize * bk::GlyphAtlas::kPageSize);
  Draw();  // counts the opened pages
  int frames = 0;
  for (; text.PrepareGlyphs(0) > 0 && frames < 1000; ++frames) {
    Draw();
    EXPECT_LT(renderer->lastFrameUploads().bytes, size_t(bk::GlyphAtlas::kPageSize) * bk::GlyphAtlas::kPageSize);
  }
  EXPECT_GT(frames, 10);
  EXPECT_EQ(text.glyphPages(), pages);
  EXPECT_EQ(text.glyphsRasterised(), printable.size() * 35);
}

// Glyphs prepared ahead (a loading screen's frames) make every later text of those characters
// and sizes without the font library: a changed number is put together from cached digits. A
// character or size not prepared is drawn once, then cached too.
TEST_F(GlDraw, NewTextsAreMadeFromPreparedGlyphs) {
  bk::TextRenderer& text = renderer->text();
  ASSERT_TRUE(text.hasFont());
  text.SetWarmGlyphs(U"0123456789.K", 20, 22);
  int rounds = 0;
  while (text.PrepareGlyphs(5) > 0) ++rounds;
  EXPECT_GE(rounds, 3 * 12 / 5) << "the glyphs are prepared a few at a time";
  EXPECT_EQ(text.PrepareGlyphs(5), 0);
  const struct {
    const char* text;
    float size;
    int newGlyphs;
  } cases[] = {
      {"1234", 20, 0}, {"98.7K", 22, 0}, {"1234", 21, 0},  // prepared characters at prepared sizes
      {"x1", 20, 1},   {"1x", 20, 0},                      // a new character, drawn once
      {"12", 23, 2},   {"21", 23, 0},                      // a size not prepared
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
    bk::TextRenderer::Request q;
    q.text = c.text;
    q.fontSize = c.size;
    const size_t before = text.glyphsRasterised();
    const bk::TextRenderer::Block* b = text.Get(q);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->texture, 0u);
    EXPECT_GT(b->width, static_cast<int>(c.size) / 2);
    EXPECT_EQ(text.glyphsRasterised() - before, static_cast<size_t>(c.newGlyphs));
  }
}

// A text put together from cached glyphs is the same picture whether its glyphs were prepared
// ahead or drawn for it (a glyph reaching left of its pen included).
TEST_F(GlDraw, TextsFromCachedGlyphsLookAsTextsOfNewGlyphs) {
  Camera();
  auto draw = [&](bool prepared) {
    renderer = std::make_unique<bk::FrameRenderer>();
    if (prepared) {
      renderer->text().SetWarmGlyphs(U"08j", 1, 120);
      while (renderer->text().PrepareGlyphs(1000) > 0) {
      }
    }
    Entity* canvas = Canvas();
    auto* t = Child(canvas, "Text")->Add<ui::Text>();
    t->SetText("j808");
    t->SetFontSize(120);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    const size_t before = renderer->text().glyphsRasterised();
    const Picture p = Draw();
    EXPECT_EQ(renderer->text().glyphsRasterised() == before, prepared);
    engine::DestroyNow(canvas);
    return p;
  };
  const Picture fresh = draw(false), cached = draw(true);
  ASSERT_EQ(fresh.width(), cached.width());
  EXPECT_EQ(fresh.Difference(cached, Whole(fresh)), 0.0);
  // Lit pixels, inside the text's rows only.
  EXPECT_GT(cached.Count(Whole(cached), {255, 255, 255}, 10), 1000);
  EXPECT_EQ(cached.Count({0, 0, 540, 380}, {255, 255, 255}, 10), 0);
}

// Large registered pictures (a generated one is painted when it goes up) go up one a frame,
// small ones several, so no loading frame carries many of them.
TEST_F(GlDraw, RegisteredPicturesPreloadByTheirSize) {
  Camera();
  Draw();
  while (renderer->PreloadRegistered(100) > 0) {
  }
  Draw();
  const int side = 160;  // more than the frame's share of bytes alone
  ASSERT_GT(size_t(side) * side * 4, bk::FrameRenderer::kPreloadBytesPerFrame);
  for (int i = 0; i < 3; ++i)
    engine::TextureRegistry::Register("preloadsize/big" + std::to_string(i),
                                      std::make_shared<engine::Texture>("Big", side, side));
  for (const int uploads : {1, 1, 1, 0}) {
    Draw();
    EXPECT_EQ(renderer->lastFrameUploads().textures, uploads);
  }
  for (int i = 0; i < 3; ++i) engine::TextureRegistry::Remove("preloadsize/big" + std::to_string(i));
}

// A big picture goes up alone in its frame: not after smaller ones that took part of the frame's
// share, which still go up around it when they fit.
TEST_F(GlDraw, ABigRegisteredPictureNeverFollowsOthersInAFrame) {
  Camera();
  Draw();
  while (renderer->PreloadRegistered(100) > 0) {
  }
  Draw();
  const char* paths[] = {"preloadbudget/a", "preloadbudget/b", "preloadbudget/c"};
  const int sides[] = {16, 160, 16};
  for (int i = 0; i < 3; ++i)
    engine::TextureRegistry::Register(paths[i], std::make_shared<engine::Texture>("Budget", sides[i], sides[i]));
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 2);
  EXPECT_EQ(renderer->lastFrameUploads().bytes, 2u * 16 * 16 * 4);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 1);
  EXPECT_EQ(renderer->lastFrameUploads().bytes, 160u * 160 * 4);
  Draw();
  EXPECT_EQ(renderer->lastFrameUploads().textures, 0);
  for (const char* path : paths) engine::TextureRegistry::Remove(path);
}

TEST_F(GlDraw, ANarrowerFieldOfViewDrawsTheSameCubeLarger) {
  engine::Camera* cam = Camera();
  Mesh(engine::Primitives::Cube(), Color(1, 1, 1), "Unlit/Color");
  int last = 0;
  for (float fov : {90.0f, 60.0f, 30.0f}) {
    SCOPED_TRACE(fov);
    cam->fieldOfView = fov;
    const Picture p = Draw();
    const int white = p.Count(Whole(p), {255, 255, 255}, 8);
    EXPECT_GT(white, last * 1.5);
    last = white;
  }
}

TEST_F(GlDraw, ParticlesAreDrawnWhileAlive) {
  Camera();
  Entity* e = Entity::Create("Sparks");
  auto* ps = e->Add<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = 0.0f;
  ps->startSize = 0.4f;
  ps->startLifetime = 10.0f;
  ps->startColor = Color(0, 1, 0);
  ps->shapeRadius = 0.5f;
  auto mat = std::make_shared<engine::Material>("Particles/Unlit");
  e->Add<engine::ParticleRenderer>()->SetSharedMaterial(mat);
  EXPECT_EQ(Draw().CountIf({0, 0, 540, 960}, [](Rgb c) { return c.g > 150 && c.r < 60; }), 0);
  ps->Emit(10);
  const Picture p = Draw();
  EXPECT_GT(p.CountIf(Whole(p), [](Rgb c) { return c.g > 150 && c.r < 60; }), 200);
  ps->Clear();
  EXPECT_EQ(Draw().CountIf({0, 0, 540, 960}, [](Rgb c) { return c.g > 150 && c.r < 60; }), 0);
}

TEST_F(GlDraw, OutlinesRingTheHighlightedRenderer) {
  Camera();
  engine::MeshRenderer* m = Mesh(engine::Primitives::Cube(), Color(1, 1, 1), "Unlit/Color");
  auto* h = m->entity().Add<engine::OutlineHighlighter>();
  h->width = 4;
  const auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  EXPECT_EQ(Draw().CountIf({0, 0, 540, 960}, red), 0);
  h->ConstantOn(Color(1, 0, 0));
  const Picture p = Draw();
  EXPECT_GT(p.CountIf(Whole(p), red), 300);
  // The ring is outside the cube: the centre stays white.
  ExpectNear(Mean(p, Centre(p)), {255, 255, 255}, 2);
  h->Off();
  EXPECT_EQ(Draw().CountIf({0, 0, 540, 960}, red), 0);
}

TEST_F(GlDraw, TheCountdownCardCoversTheFrame) {
  Camera();
  bk::FrameRenderer::Countdown card{"Video", "3 s", 0.5f};
  rt->Step(1.0f / 60);
  renderer->Render(540, 960, &card);
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = renderer->ReadPixels(w, h);
  const Picture p = Picture::FromRgba(std::move(rgba), w, h);
  EXPECT_GT(p.Count(Whole(p), Rgb::Hex(0xFFC200), 4), 300 * 40);  // the title band
  EXPECT_GT(p.Count(Whole(p), Rgb::Hex(0x35C959), 4), 200 * 8);   // half the progress bar
  EXPECT_GT(p.Count(Whole(p), {255, 255, 255}, 30), 100);         // the seconds left
}

}  // namespace
