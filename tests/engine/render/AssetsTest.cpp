/*
 * Checks the data that rendering works from: the sprite registry, texture pixels and sampling,
 * sprite rectangles, render settings, outlines and gradients. Textures hold four bytes a pixel,
 * row by row from the bottom left, and their tests compare those bytes or the colors read back
 * through GetPixel and Sample. SpriteRegistry is static, so its test clears it before and after,
 * while the settings and outline tests work inside a Runtime.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/Gradient.h"
#include "engine/render/OutlineHighlighter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

TEST(RenderRegistries, KeepAssetsByPathAndListFoldersInNameOrder) {
  SpriteRegistry::Clear();
  auto tex = std::make_shared<Texture>("ComResources/Gun/1", 8, 4, Color::White());
  SpriteRegistry::Register("ComResources/Gun/2", std::make_shared<Sprite>("ComResources/Gun/2", tex));
  SpriteRegistry::Register("ComResources/Gun/10", std::make_shared<Sprite>("ComResources/Gun/10", tex));
  SpriteRegistry::Register("ComResources/Gun/1", std::make_shared<Sprite>("ComResources/Gun/1", tex));
  // Shares the beginning of the folder's name without lying in it, so a listing by bare prefix
  // would wrongly include it.
  SpriteRegistry::Register("ComResources/GunX", std::make_shared<Sprite>("ComResources/GunX", tex));
  ASSERT_TRUE(SpriteRegistry::Get("ComResources/Gun/1"));
  EXPECT_EQ(SpriteRegistry::Get("ComResources/Gun/1")->size(), Vector2(8, 4));
  EXPECT_EQ(SpriteRegistry::Get("ComResources/Gun/3"), nullptr);
  // The order is that of text, not of numbers, so "10" comes before "2".
  EXPECT_EQ(SpriteRegistry::PathsIn("ComResources/Gun"),
            (std::vector<std::string>{"ComResources/Gun/1", "ComResources/Gun/10", "ComResources/Gun/2"}));
  // Registering again replaces.
  auto other = std::make_shared<Sprite>("x", tex);
  // The path given to Register is the key; the sprite's own name "x" plays no part.
  SpriteRegistry::Register("ComResources/Gun/1", other);
  EXPECT_EQ(SpriteRegistry::Get("ComResources/Gun/1"), other);
  EXPECT_TRUE(SpriteRegistry::Remove("ComResources/Gun/1"));
  EXPECT_FALSE(SpriteRegistry::Contains("ComResources/Gun/1"));
  SpriteRegistry::Clear();
}

TEST(Textures, PixelsHaveABottomLeftOriginAndStayInRange) {
  Texture t("t", 4, 2, Color::Clear());
  t.SetPixel(0, 0, Color(1, 0, 0, 1));
  t.SetPixel(3, 1, Color(0, 0, 1, 1));
  t.SetPixel(9, 9, Color::White());  // ignored
  EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(t.pixels()[0], 255);                    // first bytes are the bottom-left pixel
  // Row 1 times width 4 plus column 3 is pixel 7; at four bytes each it starts at byte 28, and
  // blue is 2 further on, at byte 30.
  EXPECT_EQ(t.pixels()[(1 * 4 + 3) * 4 + 2], 255);  // top-right is blue
  EXPECT_EQ(t.GetPixel(-1, 0), Color::Clear());
  EXPECT_EQ(t.Sample({0, 0}), Color(1, 0, 0, 1));
  const uint64_t v = t.version();
  // Half-opaque blue over opaque red leaves about 0.5 of each, and the version must grow with the
  // change.
  t.BlendPixel(0, 0, Color(0, 0, 1, 0.5f));
  EXPECT_GT(t.version(), v);
  EXPECT_NEAR(t.GetPixel(0, 0).r, 0.5f, 0.01f);
  EXPECT_NEAR(t.GetPixel(0, 0).b, 0.5f, 0.01f);
  // The byte count has to fit exactly: 4 by 2 pixels of 4 bytes are 32, so 3 bytes are refused.
  EXPECT_FALSE(t.SetPixels(std::vector<uint8_t>(3)));
  EXPECT_TRUE(t.SetPixels(std::vector<uint8_t>(4 * 2 * 4, 7)));
}

TEST(Textures, ChannelsRoundToTheNearestByteWithHalvesUp) {
  Texture t("t", 1, 1);
  std::vector<float> values = {-1.0f, 0.0f, 1.0f, 2.0f, std::nanf("")};
  // For each pair of neighbouring byte values this tests the point halfway between them and the
  // nearest float on either side, where a rounding slip would show first. For k = 0 the halfway
  // point is 0.5/255 and must give 1.
  for (int k = 0; k < 255; ++k) {
    const float half = (static_cast<float>(k) + 0.5f) / 255.0f;
    values.insert(values.end(),
                  {static_cast<float>(k) / 255.0f, half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f)});
  }
  for (float v : values) {
    t.SetPixel(0, 0, Color(v, 0, 0, 1));
    // std::lround takes halves away from zero, which is upwards here since the value is clamped to
    // 0 or more. NaN is handled apart because lround has no defined result for it.
    const long expected = std::isnan(v) ? 0 : std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    EXPECT_EQ(t.pixels()[0], expected) << v;
  }
}

TEST(Textures, APendingPaintRunsOnceOnTheFirstUseOfThePixels) {
  using Use = std::function<void(Texture&)>;
  const std::vector<std::pair<const char*, Use>> uses = {
      {"GetPixel", [](Texture& t) { EXPECT_EQ(t.GetPixel(1, 0), Color(0, 1, 0, 1)); }},
      {"SetPixel", [](Texture& t) { t.SetPixel(0, 0, Color::White()); }},
      {"BlendPixel", [](Texture& t) { t.BlendPixel(0, 0, Color(1, 1, 1, 0.5f)); }},
      {"Sample",
       [](Texture& t) {
         t.Sample({0.5f, 0.5f});
       }},
      {"pixels", [](Texture& t) { EXPECT_EQ(t.pixels().size(), 3u * 2 * 4); }},
      {"Fill", [](Texture& t) { t.Fill(Color::Black()); }},
  };
  for (const auto& [name, use] : uses) {
    int painted = 0;
    // The paint function uses GetPixel and SetPixel on the same texture, so the pending paint must
    // count as taken before it runs, or it would call itself without end.
    Texture t("late", 3, 2, [&](Texture& self) {
      ++painted;
      EXPECT_EQ(self.GetPixel(2, 1), Color::Clear()) << "painting starts from a clear picture";
      self.SetPixel(1, 0, Color(0, 1, 0, 1));
    });
    // Asking for the size must not start the painting, as the zero count below confirms.
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(painted, 0) << name;
    const uint64_t v = t.version();
    use(t);
    // The second use is what shows that the paint runs once and not on each access.
    use(t);
    EXPECT_EQ(painted, 1) << name;
    // Holds for plain reads such as GetPixel too, because the late paint itself changes the
    // pixels.
    EXPECT_GT(t.version(), v) << name;
    EXPECT_EQ(t.pixels().size(), 3u * 2 * 4) << name;
  }
  // Replacing the whole picture drops the paint; a refused replacement keeps it.
  int painted = 0;
  Texture replaced("r", 1, 1, [&](Texture& self) {
    ++painted;
    self.Fill(Color::White());
  });
  EXPECT_FALSE(replaced.SetPixels(std::vector<uint8_t>(3)));
  EXPECT_TRUE(replaced.SetPixels({1, 2, 3, 4}));
  EXPECT_EQ(replaced.pixels()[0], 1);
  replaced.Resize(2, 2, Color::Black());
  EXPECT_EQ(replaced.GetPixel(1, 1), Color::Black());
  EXPECT_EQ(painted, 0);
  Texture resized("s", 1, 1, [&](Texture&) { ++painted; });
  resized.Resize(2, 1);
  EXPECT_EQ(resized.GetPixel(1, 0), Color::Clear());
  EXPECT_EQ(painted, 0);
}

TEST(Sprites, UvRectIsTheRectangleOverTheTexture) {
  auto tex = std::make_shared<Texture>("atlas", 200, 100);
  // The corners are 50/200 and 25/100, then (50+100)/200 and (25+50)/100: the last two numbers are
  // the far corner, not a size.
  Sprite s("ComResources/Coin", tex, PixelRect{50, 25, 100, 50}, Vector2(0, 1));
  EXPECT_EQ(s.uvRect(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
  EXPECT_EQ(s.pivot(), Vector2(0, 1));
  EXPECT_EQ(Sprite("whole", tex).rect(), (PixelRect{0, 0, 200, 100}));
}

TEST(RenderSettingsState, BelongsToTheRunningWorld) {
  {
    Runtime rt;
    auto sky = std::make_shared<Material>("Skybox", "Sky");
    sky->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetAmbientColor(Color::Black());
    RenderSettings::SetFog(true);
    EXPECT_EQ(RenderSettings::skybox()->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(RenderSettings::ambientColor(), Color::Black());
  }
  // A second Runtime, made after the first has ended, must not inherit its sky, fog or ambient
  // color.
  Runtime fresh;
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_NE(RenderSettings::ambientColor(), Color::Black());
}

TEST(Outlines, OccludersUnderAHolderAreFound) {
  Runtime rt;
  Entity* holder = Entity::Create("Target");
  Entity* piece = Entity::Create("Piece", &holder->transform());
  auto* outline = piece->Add<OutlineHighlighter>();
  // The piece already carries a highlighter, but one not marked as an occluder does not count.
  EXPECT_FALSE(OutlineHighlighter::AnyOccluderIn(*holder));
  outline->ConstantOn(Color::Black());
  EXPECT_TRUE(outline->isOn());
  EXPECT_EQ(outline->mode, OutlineHighlighter::Mode::Constant);
  auto* occ = Entity::Create("Wall", &holder->transform())->Add<OutlineHighlighter>();
  occ->occluder = true;
  EXPECT_TRUE(OutlineHighlighter::AnyOccluderIn(*holder));
  occ->entity().SetActive(false);
  EXPECT_FALSE(OutlineHighlighter::AnyOccluderIn(*holder));
  // The second argument makes the search include inactive entities.
  EXPECT_TRUE(OutlineHighlighter::AnyOccluderIn(*holder, true));
  outline->ConstantOff();
  EXPECT_FALSE(outline->isOn());
}

}  // namespace

namespace {

TEST(Gradients, HoldOutsideTheKeysAndDefaultToOpaqueWhite) {
  EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
  // The only alpha key applies over the whole range, so each result has alpha 0.2 wherever it is
  // read.
  const Gradient g({{Color(1, 0, 0, 1), 0.5f}, {Color(0, 0, 1, 1), 1.0f}}, {{0.2f, 0.5f}});
  EXPECT_EQ(g.Evaluate(0), Color(1, 0, 0, 0.2f));
  // 0.75 lies midway between the color keys at 0.5 and 1.0, which gives half red and half blue.
  EXPECT_EQ(g.Evaluate(0.75f), Color(0.5f, 0, 0.5f, 0.2f));
  EXPECT_EQ(g.Evaluate(2), Color(0, 0, 1, 0.2f));
}

TEST(Textures, RepeatWrapsSamplesAndClampHoldsTheEdge) {
  Texture t("t", 2, 1);
  t.SetPixel(0, 0, Color::Black());
  t.SetPixel(1, 0, Color::White());
  // Point filtering returns one pixel unmixed, so black and white can be compared exactly.
  t.filter = TextureFilter::Point;
  EXPECT_EQ(t.Sample({1.9f, 0.5f}), Color::White());  // clamped to the right edge
  t.wrap = TextureWrap::Repeat;
  EXPECT_EQ(t.Sample({1.1f, 0.5f}), Color::Black());  // wrapped to the left pixel
}

}  // namespace
