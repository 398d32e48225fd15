#include "engine/backends/TextureOpacity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using engine::Color;
using engine::Texture;

// A picture is opaque only when every texel is; a change of its pixels is seen, and a new
// picture at a freed one's address is scanned afresh.
TEST(TextureOpacity, APictureIsOpaqueOnlyWhileEveryTexelIs) {
  engine::backends::TextureOpacity opacity;
  EXPECT_FALSE(opacity.Opaque(nullptr));
  auto solid = std::make_shared<Texture>("solid", 4, 3, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_TRUE(opacity.Opaque(solid));
  solid->SetPixel(3, 2, Color(0.2f, 0.4f, 0.6f, 0.99f));
  EXPECT_FALSE(opacity.Opaque(solid)) << "a texel just short of solid";
  solid->SetPixel(3, 2, Color(1, 1, 1, 1));
  EXPECT_TRUE(opacity.Opaque(solid));
  EXPECT_FALSE(opacity.Opaque(std::make_shared<Texture>("clear", 4, 3))) << "a clear picture";
  EXPECT_FALSE(opacity.Opaque(std::make_shared<Texture>("empty", 0, 0))) << "a picture of no texels";

  // Painted on first use: what counts is the painted picture.
  auto painted = std::make_shared<Texture>("painted", 2, 2, [](Texture& t) { t.Fill(Color(1, 0, 0, 1)); });
  EXPECT_TRUE(opacity.Opaque(painted));

  // Many pictures made and freed, each scanned at whatever address it gets.
  for (int i = 0; i < 300; ++i) {
    const bool clear = i % 2 == 1;
    auto t = std::make_shared<Texture>("t", 2, 2, Color(1, 1, 1, clear ? 0.5f : 1.0f));
    EXPECT_EQ(opacity.Opaque(t), !clear) << "picture " << i;
  }
  EXPECT_LT(opacity.size(), 300u) << "freed pictures are forgotten";
  EXPECT_TRUE(opacity.Opaque(solid)) << "a living picture is remembered through the sweeps";
}

// A region is solid when every texel a quad sampling it can reach is: the border of clear texels
// around a solid middle is reached by linear filtering and the smaller levels, by point sampling
// only where the uvs lie on it, and by a repeating picture from the other side.
TEST(TextureOpacity, ARegionIsSolidOnlyWhenAllItCanSampleIs) {
  engine::backends::TextureOpacity opacity;
  // 64x64, solid but for a clear frame 8 texels wide and one clear texel at (40, 20).
  auto framed = [](engine::TextureFilter filter, engine::TextureWrap wrap) {
    auto t = std::make_shared<Texture>("framed", 64, 64, Color(1, 1, 1, 1));
    t->filter = filter;
    t->wrap = wrap;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (x < 8 || y < 8 || x >= 56 || y >= 56) t->SetPixel(x, y, Color(1, 1, 1, 0));
    t->SetPixel(40, 20, Color(1, 1, 1, 0.5f));
    return t;
  };
  using F = engine::TextureFilter;
  using W = engine::TextureWrap;
  auto uv = [](float texel) { return texel / 64.0f; };
  struct Case {
    const char* name;
    F filter;
    W wrap;
    float x0, y0, x1, y1;  // texels
    float scale;           // texels per pixel
    bool solid;
  };
  const Case cases[] = {
      {"well inside, a texel a pixel", F::Bilinear, W::Clamp, 14, 26, 50, 50, 1, true},
      {"over the clear texel", F::Bilinear, W::Clamp, 30, 16, 50, 30, 1, false},
      {"a texel from the frame, filtered", F::Bilinear, W::Clamp, 9, 26, 50, 50, 1, false},
      {"a texel from the frame, point sampled", F::Point, W::Clamp, 9, 26, 50, 50, 1, true},
      {"on the frame, point sampled", F::Point, W::Clamp, 6, 24, 50, 50, 1, false},
      {"shrunk fourfold: the smaller levels reach the frame", F::Bilinear, W::Clamp, 20, 24, 50, 50, 4, false},
      {"shrunk fourfold, far from the frame", F::Point, W::Clamp, 20, 26, 50, 50, 4, true},
      {"the whole picture", F::Bilinear, W::Clamp, 0, 0, 64, 64, 1, false},
      {"upside down", F::Bilinear, W::Clamp, 50, 50, 14, 24, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = framed(c.filter, c.wrap);
    EXPECT_FALSE(opacity.Opaque(t));
    EXPECT_EQ(opacity.SolidWithin(t, {uv(c.x0), uv(c.y0)}, {uv(c.x1), uv(c.y1)}, c.scale), c.solid);
  }

  // A solid picture is solid anywhere, a repeating one too; edges of a picture solid there are
  // clamped; across the edge a repeating picture reads the other side.
  auto band = std::make_shared<Texture>("band", 16, 16, Color(0, 0, 0, 1));
  for (int x = 0; x < 16; ++x) band->SetPixel(x, 15, Color(0, 0, 0, 0));  // the top row clear
  EXPECT_TRUE(opacity.SolidWithin(band, {0, 0}, {1, 0.5f}, 1)) << "clamped at the bottom edge";
  band->wrap = engine::TextureWrap::Repeat;
  EXPECT_FALSE(opacity.SolidWithin(band, {0, 0}, {1, 0.5f}, 1)) << "the top row repeats below";
  // A change of its pixels is seen.
  band->wrap = engine::TextureWrap::Clamp;
  band->SetPixel(3, 2, Color(0, 0, 0, 0));
  EXPECT_FALSE(opacity.SolidWithin(band, {0, 0}, {1, 0.5f}, 1)) << "a texel cleared since";
  EXPECT_FALSE(opacity.SolidWithin(nullptr, {0, 0}, {1, 1}, 1));
}

}  // namespace
