// The generated marker pictures: what each holds where, read back from its pixels.
#include "content/art/Markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using engine::Color;

struct Probe {
  const char* what;
  int x, y;
  Color expected;
};

void ExpectPixels(const std::shared_ptr<engine::Sprite>& sprite, const std::vector<Probe>& probes) {
  ASSERT_TRUE(sprite && sprite->texture());
  const engine::Texture& t = *sprite->texture();
  for (const Probe& p : probes) {
    const Color c = t.GetPixel(p.x, p.y);
    EXPECT_NEAR(c.a, p.expected.a, 0.01f) << p.what;
    if (p.expected.a == 0) continue;  // a clear pixel's colour is never seen
    EXPECT_NEAR(c.r, p.expected.r, 0.01f) << p.what;
    EXPECT_NEAR(c.g, p.expected.g, 0.01f) << p.what;
    EXPECT_NEAR(c.b, p.expected.b, 0.01f) << p.what;
  }
}

TEST(Markers, EachPictureHoldsItsShapeWhereItsPixelsAreRead) {
  const Color fill(0, 0, 1, 1), rim(1, 0, 0, 1), gold(1, 0.8f, 0, 1);
  const auto disc = content::Disc("Test/Disc", 40, 4, fill, rim);
  EXPECT_EQ(disc->texture()->width(), 40);
  ExpectPixels(disc, {{"the centre is the fill", 20, 20, fill},
                      {"inside the rim's width is the rim", 20, 37, rim},
                      {"the rim on the left edge", 2, 20, rim},
                      {"a corner is outside the disc", 0, 0, Color::Clear()},
                      {"the last corner too", 39, 39, Color::Clear()}});

  const auto triangle = content::DownTriangle("Test/Triangle", 40, 30, gold);
  EXPECT_EQ(triangle->texture()->width(), 40);
  EXPECT_EQ(triangle->texture()->height(), 30);
  ExpectPixels(triangle, {{"the flat side spans the top row", 20, 28, gold},
                          {"near the top's end", 3, 28, gold},
                          {"the point is at the bottom, in the middle", 20, 2, gold},
                          {"beside the point is clear", 2, 1, Color::Clear()},
                          {"and on the other side", 37, 1, Color::Clear()}});

  const auto play = content::PlayMark("Test/Play", 40, 8, 10);
  ExpectPixels(play, {{"the middle is white", 20, 20, Color::White()},
                      {"behind the flat side is clear", 8, 20, Color::Clear()},
                      {"past the tip is clear", 34, 20, Color::Clear()},
                      {"above the slanted side is clear", 28, 36, Color::Clear()}});
}

TEST(Markers, APictureReadTwiceGivesTheSamePixels) {
  // Painting runs once: a second read neither paints again over the first nor clears it.
  const auto disc = content::Disc("Test/DiscTwice", 24, 3, Color(0, 1, 0, 1), Color::White());
  const std::vector<uint8_t> first = disc->texture()->pixels();
  EXPECT_EQ(disc->texture()->pixels(), first);
  EXPECT_EQ(first.size(), 24u * 24u * 4u);
}

}  // namespace
