// The widgets' generated pictures: each holds its shape where its pixels are read (fractions of
// the picture from its bottom left, as textures are stored), and the catalogue's names and kinds.
#include "content/art/WidgetPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "tests/ExpectFaults.h"

namespace {

using content::PictureKind;
using engine::Color;

// Kinds of colour rather than exact values, so a probe survives small changes of shade and edge.
enum class Seen { Clear, White, Dark, Red, Green, Gold, Grey };

// Fractions let one table serve whatever size the registered picture happens to have.
struct Probe {
  const char* what;
  float x, y;  // fractions of the picture, from the bottom left
  Seen seen;
};

// Leaves alpha out; Looks checks it before calling this. The tolerance of 0.04 on each channel is
// about 10 steps of 255.
bool Near(const Color& c, unsigned rgb) {
  const Color e = Color::FromHex(rgb);
  return std::abs(c.r - e.r) < 0.04f && std::abs(c.g - e.g) < 0.04f && std::abs(c.b - e.b) < 0.04f;
}

// Clear looks at alpha alone, since the colour of an unseen pixel means nothing. The solid kinds
// ask for alpha above 0.99, which keeps probes off blended edges.
bool Looks(const Color& c, Seen seen) {
  switch (seen) {
    case Seen::Clear:
      return c.a < 0.01f;
    case Seen::White:
      return c.a > 0.99f && c.r > 0.99f && c.g > 0.99f && c.b > 0.99f;
    // Dark accepts alpha from just above 0.8, unlike the other visible kinds, so a slightly
    // see-through outline still passes.
    case Seen::Dark:
      return c.a > 0.8f && c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
    case Seen::Red:
      return c.a > 0.99f && Near(c, content::palette::kRed);
    case Seen::Green:
      return c.a > 0.99f && Near(c, content::palette::kGreen);
    case Seen::Gold:
      return c.a > 0.99f && Near(c, content::palette::kGold);
    // The three channels must be exactly equal and lie strictly between 0.5 and 0.8, so white or a
    // faintly tinted pixel is not taken for grey.
    case Seen::Grey:
      return c.a > 0.99f && c.r < 0.8f && c.r > 0.5f && c.r == c.g && c.g == c.b;
  }
  return false;
}

struct Case {
  const char* name;
  PictureKind kind;
  std::vector<Probe> probes;
};

TEST(WidgetPictures, EachPictureHoldsItsShapeWhereItsPixelsAreRead) {
  const int size = 100;  // when no screen drew the picture first
  // Each row pairs a picture with the kind its widget relies on for colouring and a few telling
  // points. For the menu icon at 100 pixels, rows 50, 57 and 62 are read: bar, outline, gap. The
  // outline probe has the least room, so a thinner outline would miss it first.
  const std::vector<Case> cases = {
      {content::kRoundButtonFace,
       PictureKind::Tinted,
       {{"corner", 0.02f, 0.02f, Seen::Clear}, {"lit top", 0.5f, 0.8f, Seen::White}, {"lip", 0.5f, 0.04f, Seen::Grey}}},
      {"ComResources/UI/LevelBadge",
       PictureKind::Coloured,
       {{"corner", 0.02f, 0.98f, Seen::Clear},
        {"centre", 0.5f, 0.45f, Seen::Green},
        {"ring", 0.5f, 0.03f, Seen::Gold}}},
      {"ComResources/UI/Bin",
       PictureKind::Coloured,
       {{"corner", 0.02f, 0.02f, Seen::Clear},
        {"body between its ribs", 0.35f, 0.4f, Seen::Red},
        {"outline beside the body", 0.5f, 0.06f, Seen::White}}},
      {"ComResources/UI/Icon/Menu",
       PictureKind::Symbol,
       {{"the middle bar", 0.5f, 0.5f, Seen::White},
        {"between the bars", 0.5f, 0.625f, Seen::Clear},
        {"the bar's outline", 0.5f, 0.572f, Seen::Dark}}},
      {"ComResources/UI/Icon/Settings",
       PictureKind::Symbol,
       {{"the gear's hole", 0.5f, 0.5f, Seen::Clear},
        {"its body", 0.5f, 0.3f, Seen::White},
        {"corner", 0.02f, 0.02f, Seen::Clear}}},
      {"ComResources/UI/Icon/Play",
       PictureKind::Symbol,
       {{"inside the mark", 0.45f, 0.5f, Seen::White},
        {"past its tip", 0.9f, 0.5f, Seen::Clear},
        {"above its back", 0.3f, 0.9f, Seen::Clear}}},
      {"ComResources/UI/Icon/Video",
       PictureKind::Symbol,
       {{"the screen", 0.2f, 0.5f, Seen::White},
        {"its play mark", 0.48f, 0.49f, Seen::Dark},
        {"corner", 0.01f, 0.99f, Seen::Clear}}},
      {"ComResources/UI/Icon/Close",
       PictureKind::Symbol,
       {{"the crossing", 0.5f, 0.5f, Seen::White}, {"between the arms", 0.5f, 0.15f, Seen::Clear}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An ASSERT that fails ends the whole test, so the cases after this one are not run; the
    // EXPECT lines below let the loop go on.
    ASSERT_TRUE(content::HasPicture(c.name));
    const content::WidgetPicture pic = content::PictureFor(c.name, size);
    ASSERT_TRUE(pic.sprite && pic.sprite->texture());
    EXPECT_EQ(pic.kind, c.kind);
    EXPECT_EQ(content::KindOf(c.name), c.kind);
    // Drawn at the first widget's size that asked, which may be another test's.
    const engine::Texture& t = *pic.sprite->texture();
    // The fractions were chosen on a square picture.
    ASSERT_EQ(t.width(), t.height());
    for (const Probe& p : c.probes) {
      // Cutting off the remainder keeps the index inside the picture for a fraction below 1. A y
      // of 0.625 reads row 62 at a height of 100 and row 90 at 144.
      const Color seen = t.GetPixel(static_cast<int>(p.x * t.width()), static_cast<int>(p.y * t.height()));
      EXPECT_TRUE(Looks(seen, p.seen)) << p.what << ": " << seen.r << " " << seen.g << " " << seen.b << " " << seen.a;
    }
  }
}

TEST(WidgetPictures, APictureIsDrawnOnceAtTheFirstSizeAskedAndRegistered) {
  const std::string name = "ComResources/UI/Icon/Gift";
  const content::WidgetPicture first = content::PictureFor(name, 64);
  ASSERT_TRUE(first.sprite);
  // Read from the texture and not taken to be 64, as an earlier test may have had the picture
  // drawn at another size.
  const int width = first.sprite->texture()->width();
  // Adding 100 guarantees a size different from the one drawn, so an unchanged width below shows
  // that the later size was ignored.
  const content::WidgetPicture again = content::PictureFor(name, width + 100);
  EXPECT_EQ(first.sprite, again.sprite);
  EXPECT_EQ(again.sprite->texture()->width(), width);
  EXPECT_EQ(engine::SpriteRegistry::Get(name), first.sprite);
  EXPECT_EQ(engine::TextureRegistry::Get(name), first.sprite->texture());
}

TEST(WidgetPictures, AnUnknownNameGivesNoPicture) {
  // Declared ahead of the calls and kept in scope to the end of the test. An unknown name must
  // report this message, give an empty sprite and leave nothing in the registry.
  const ExpectFaults declared{"No picture is drawn under the name \"ComResources/UI/Icon/Nothing\""};
  EXPECT_FALSE(content::HasPicture("ComResources/UI/Icon/Nothing"));
  EXPECT_FALSE(content::PictureFor("ComResources/UI/Icon/Nothing", 32).sprite);
  EXPECT_FALSE(engine::SpriteRegistry::Get("ComResources/UI/Icon/Nothing"));
}

}  // namespace
