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

}  // namespace
