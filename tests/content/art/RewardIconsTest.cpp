// The reward icons: what each holds where, read back from its pixels.
#include "content/art/RewardIcons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "tests/content/art/PixelProbes.h"

namespace {

using content_test::ExpectPixels;
using content_test::Probe;
using engine::Color;

TEST(RewardIcons, EachIconHoldsItsShapeWhereItsPixelsAreRead) {
  engine::Runtime rt;
  const Color gold = Color::FromHex(content::palette::kGold);
  const Color green = Color::FromHex(content::palette::kGreen);
  // Row 52 is read at four columns: white at 12, clear at 40, white again at 70 and 115. The clear
  // pixel therefore has body on both sides, which makes it a hole through the icon and not its
  // edge.
  ExpectPixels(content::VideoIcon(), {{"the camera's body is white", 70, 52, Color::White()},
                                      {"at its back too", 12, 52, Color::White()},
                                      {"the play mark is cut out of it", 40, 52, Color::Clear()},
                                      {"a reel stands on top", 26, 96, Color::White()},
                                      {"the lens sticks out in front", 115, 52, Color::White()},
                                      {"a corner is clear", 124, 124, Color::Clear()}});
  ExpectPixels(content::FreeGiftIcon(), {{"the ribbon runs down the middle", 64, 38, Color::White()},
                                         {"the box beside it is gold", 35, 38, gold},
                                         {"the lid is gold", 96, 80, gold},
                                         {"the bow's loop is white", 35, 102, Color::White()},
                                         {"a corner is clear", 3, 124, Color::Clear()}});
  // Row 32 is walked outwards from the shaft's middle: green at column 64, the white rim at 76,
  // nothing at 102.
  ExpectPixels(content::RisingArrow(), {{"the head is green", 64, 102, green},
                                        {"the shaft is green", 64, 32, green},
                                        {"its rim is white", 76, 32, Color::White()},
                                        {"beside the shaft is clear", 102, 32, Color::Clear()}});
  // The card is grey enough for its tint to show, its rim and top lighter; it stretches sliced.
  const auto card = content::PrizeCard();
  // A border above zero is what gives slicing corners to keep. The probes' tolerance of 0.01 is
  // fine enough to hold the three shades, 0.86, 0.95 and 1, apart.
  EXPECT_GT(card->border().x, 0);
  ExpectPixels(card, {{"the middle takes the tint", 96, 96, Color(0.86f, 0.86f, 0.86f, 1)},
                      {"the top is lighter", 96, 170, Color(0.95f, 0.95f, 0.95f, 1)},
                      {"the rim is white", 6, 96, Color::White()}});
}

TEST(RewardIcons, TheHintsHandIsTheGuidesHandWithItsFingertipAtThePivot) {
  engine::Runtime rt;
  const auto hand = content::PointingHand();
  // Stops the test here if there is no picture, as the lines below dereference both the sprite and
  // its texture.
  ASSERT_TRUE(hand && hand->texture());
  EXPECT_EQ(hand->name(), "ComResources/UI/GuideFinger");
  const engine::Texture& t = *hand->texture();
  // Just under the fingertip is the glove; just above it, nothing.
  const int x = static_cast<int>(content::kFingertipX * static_cast<float>(t.width()));
  // The fingertip is stored as fractions of the picture, so the test follows the hand if its size
  // changes. The cast drops the remainder: half of 101 pixels gives 50. Rows count from the
  // bottom, so y - 6 lies below the tip and y + 4 above it.
  const int y = static_cast<int>(content::kFingertipY * static_cast<float>(t.height()));
  // The ten rows between the two reads leave room for the finger's soft edge and for the rounding
  // above; reading right at the tip would catch a half-covered pixel.
  EXPECT_GT(t.GetPixel(x, y - 6).a, 0.9f);
  EXPECT_LT(t.GetPixel(x, y + 4).a, 0.1f);
}

}  // namespace
