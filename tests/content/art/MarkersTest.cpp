// The generated marker pictures: what each holds where, read back from its pixels.
#include "content/art/Markers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "tests/content/art/PixelProbes.h"

namespace {

using content_test::ExpectPixels;
using content_test::Probe;
using engine::Color;

// ExpectPixels compares alpha within 0.01 and leaves colour alone where a clear pixel is expected,
// so the Clear probes below test coverage alone. Coordinates are pixels of that one picture size,
// counted from the bottom left; changing a size means working its probes out again.
TEST(Markers, EachPictureHoldsItsShapeWhereItsPixelsAreRead) {
  const Color fill(0, 0, 1, 1), rim(1, 0, 0, 1), gold(1, 0.8f, 0, 1);
  // With a radius of 20 and a rim of 4, the rim covers distances 16 to 20 from the centre. Pixel
  // (20, 37) has its middle about 17.5 away, and so has (2, 20), while the corner pixels lie about
  // 27.6 away and stay clear.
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

  // Column 13 is read twice to bracket the height of the flat side: 6 rows above the middle row 20
  // is still white, 16 rows above it is clear. Columns 8 and 34 bracket the mark from back to tip
  // in the same way.
  const auto play = content::PlayMark("Test/Play", 40, 8, 10);
  ExpectPixels(play, {{"the middle is white", 20, 20, Color::White()},
                      {"behind the flat side is clear", 8, 20, Color::Clear()},
                      {"past the tip is clear", 34, 20, Color::Clear()},
                      {"above the slanted side is clear", 28, 36, Color::Clear()},
                      {"the flat side is as tall as an equal-sided triangle's", 13, 26, Color::White()},
                      {"and ends there: above it is clear", 13, 36, Color::Clear()}});

  const Color skin(1, 1, 1, 1), ink(0, 0, 0, 1);
  const auto hand = content::HandPointer("Test/Hand", 100, skin, ink);
  // Rows run bottom-up: the fingertip, near the top, is row 92.
  ExpectPixels(hand, {{"the index finger's middle is the fill", 36, 70, skin},
                      {"its tip is the outline", 36, 93, ink},
                      {"above the tip is clear", 36, 98, Color::Clear()},
                      {"beside the finger is clear", 10, 92, Color::Clear()},
                      {"the palm is the fill", 56, 30, skin},
                      {"the bottom-right corner is clear", 99, 0, Color::Clear()}});

  const auto burst = content::LightBurst("Test/Burst", 100, 12, gold);
  ExpectPixels(burst, {{"the core burns white", 50, 50, Color::White()},
                       {"the corners are clear", 0, 0, Color::Clear()},
                       {"past the rim is clear", 99, 50, Color::Clear()}});
  // Along a ray the light reaches farther than between two rays (15 degrees off it).
  const engine::Texture& light = *burst->texture();
  // Both pixels lie about 32.5 from the centre, so distance fades them alike and the angle alone
  // tells them apart. The first is offset (32.5, 0.5), about 1 degree off its ray; the second
  // (31.5, 8.5), about 15 degrees off it.
  const float onRay = light.GetPixel(82, 50).a, between = light.GetPixel(81, 58).a;
  EXPECT_GT(onRay, 2 * between) << onRay << " on a ray, " << between << " between";
  EXPECT_GT(light.GetPixel(82, 50).g, 0.7f) << "the rays are the burst's gold";
}

TEST(Markers, APictureReadTwiceGivesTheSamePixels) {
  // Painting runs once: a second read neither paints again over the first nor clears it.
  const auto disc = content::Disc("Test/DiscTwice", 24, 3, Color(0, 1, 0, 1), Color::White());
  // A copy, not a reference: a second painting that changed the texture's own buffer would
  // otherwise change both sides of the comparison.
  const std::vector<uint8_t> first = disc->texture()->pixels();
  EXPECT_EQ(disc->texture()->pixels(), first);
  // Four bytes to a pixel, so 24 by 24 gives 2304 bytes. The size also rules out two empty reads
  // passing as equal.
  EXPECT_EQ(first.size(), 24u * 24u * 4u);
}

}  // namespace
