// The kit's widgets wearing the pictures their rows name: a symbol makes a round button face with
// the symbol over it and the caption across its foot; a picture with its own colours is drawn
// untinted; a tinted one keeps the widget's colour; a row without a picture stays as it was.
#include "content/kit/UiKit.h"

#include <gtest/gtest.h>

#include <string>

#include "content/art/WidgetPictures.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace {
using content::Hex;
using content::kit::Placement;
using engine::ui::Image;
using engine::ui::UiTransform;

// Googletest builds a fresh fixture for each test, so each one gets its own runtime and canvas.
// The canvas is held as a plain pointer because it is made in SetUp, after the fixture's members.
class UiKitPictures : public ::testing::Test {
 protected:
  engine::Runtime rt;
  UiTransform* canvas = nullptr;
  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    engine::ui::Install(rt);
    canvas = &content::kit::ScreenCanvas("Canvas");
  }
  // Centred on its parent at 120 by 120, so the widget's edges lie 60 from its middle; the limits
  // of 120 and -60 in the caption checks come from here.
  static Placement Row(const char* name, const char* picture) {
    Placement p{name, {0.5f, 0.5f}, {0, 0}, {120, 120}};
    p.picture = picture;
    return p;
  }
};

// The button's own entity carries the face and takes the tap, while the symbol and the caption are
// children named Icon and Text. The symbol must not be hit-testable, or it could take taps meant
// for the face beneath it.
TEST_F(UiKitPictures, ASymbolMakesARoundIconButtonWithItsCaptionAtTheFoot) {
  UiTransform& button = content::kit::IconButton(*canvas, Row("Menu", "ComResources/UI/Icon/Menu"),
                                                 content::kit::Key("MENU"), Hex(content::palette::kIndigo));
  const Image* face = button.entity().Get<Image>();
  ASSERT_TRUE(face && face->sprite());
  EXPECT_EQ(face->sprite()->name(), content::kRoundButtonFace);
  EXPECT_EQ(face->color(), Hex(content::palette::kIndigo)) << "the face takes the button's colour";
  EXPECT_TRUE(face->hitTestable()) << "the whole square still takes the tap";
  const engine::Transform* icon = button.Child("Icon");
  ASSERT_TRUE(icon);
  const Image* symbol = icon->entity().Get<Image>();
  ASSERT_TRUE(symbol && symbol->sprite());
  EXPECT_EQ(symbol->sprite()->name(), "ComResources/UI/Icon/Menu");
  EXPECT_FALSE(symbol->hitTestable());
  const auto& text = button.Child("Text")->entity().transformAs<UiTransform>();
  EXPECT_EQ(text.entity().Get<engine::ui::Text>()->text(), "MENU");
  EXPECT_LT(text.anchoredPosition().y, 0) << "below the symbol";
  const auto& iconRect = icon->entity().transformAs<UiTransform>();
  // The caption's top edge against the symbol's bottom edge, each worked out as the middle plus or
  // minus half the height. One unit of overlap is allowed: a symbol at y 10 and 60 high ends at
  // -20, so the caption may reach up to -19.
  EXPECT_LE(text.anchoredPosition().y + text.sizeDelta().y / 2,
            iconRect.anchoredPosition().y - iconRect.sizeDelta().y / 2 + 1)
      << "the caption does not cover the symbol";
  EXPECT_LE(text.sizeDelta().x, 120);
  // The caption's bottom edge may not pass -60, the foot of the 120-high button. With the check
  // above, this holds the caption between the symbol and the button's edge.
  EXPECT_GE(text.anchoredPosition().y - text.sizeDelta().y / 2, -60) << "inside the button";
}

TEST_F(UiKitPictures, APictureWithItsOwnColoursIsDrawnUntintedAndATintedOneKeepsTheColour) {
  // The colour passed in is gold at half alpha, and just the alpha may survive. A gold tint over a
  // picture that already has its colours would change them.
  UiTransform& coin =
      content::kit::Tile(*canvas, Row("Coin", "ComResources/UI/Coin"), Hex(content::palette::kGold, 0.5f));
  const Image* coinImage = coin.entity().Get<Image>();
  ASSERT_TRUE(coinImage->sprite());
  EXPECT_EQ(coinImage->sprite()->name(), "ComResources/UI/Coin");
  EXPECT_EQ(coinImage->color(), engine::Color(1, 1, 1, 0.5f)) << "white at the widget's alpha";
  // The picture is worn by the tile's own image, so no Icon child is made for it, unlike the
  // symbol on a round button.
  EXPECT_FALSE(coin.Child("Icon"));
  UiTransform& card = content::kit::Tile(*canvas, Row("Card", "ComResources/UI/Card"), Hex(content::palette::kCard));
  const Image* cardImage = card.entity().Get<Image>();
  EXPECT_EQ(cardImage->color(), Hex(content::palette::kCard));
  EXPECT_EQ(cardImage->type(), Image::Type::Sliced) << "a rounded card stretches by its corners";
  // An empty picture name is how a row says it has none: the image is still there, without a
  // sprite.
  UiTransform& plain = content::kit::Tile(*canvas, Row("Plain", ""), Hex(content::palette::kRed));
  EXPECT_FALSE(plain.entity().Get<Image>()->sprite());
}

// Builds the same panel twice under one picture prefix. The second build has to pick up the
// sprites the first one registered instead of wearing copies of its own.
TEST_F(UiKitPictures, APanelBuiltAgainDrawsThePicturesRegisteredFirst) {
  content::kit::Layout layout;
  std::string error;
  ASSERT_TRUE(content::kit::Layout::Parse("Test", R"({"rows": [["P/Card", "center", 0, 0, 600, 400],
      ["P/Card/TitleBand", "top", 0, 0, 600, 80], ["P/Card/TitleBand/Title", "center", 0, 0, 500, 60]]})",
                                          layout, error))
      << error;
  const std::string sprites = "Test/UiKitPanel";
  const content::kit::PanelFrame first = content::kit::Panel(canvas, "P", layout, sprites, content::kit::Key("ONE"));
  // Must come between the two builds: until the first panel's pictures are registered, the second
  // has nothing to find.
  content::kit::RegisterPictures(first);
  const content::kit::PanelFrame again = content::kit::Panel(canvas, "P", layout, sprites, content::kit::Key("TWO"));
  // Registering again must not replace what is there. The registry is read after this call, so the
  // check on the first panel's parts would fail if it did.
  content::kit::RegisterPictures(again);
  // The part's name is joined straight onto the prefix, giving Test/UiKitPanelCard and
  // Test/UiKitPanelBand.
  for (const char* part : {"Card", "Band"}) {
    SCOPED_TRACE(part);
    const auto registered = engine::SpriteRegistry::Get(sprites + part);
    ASSERT_TRUE(registered);
    UiTransform* const firstPart = std::string(part) == "Card" ? first.card : first.band;
    UiTransform* const againPart = std::string(part) == "Card" ? again.card : again.band;
    EXPECT_EQ(firstPart->entity().Get<Image>()->sprite(), registered);
    // Its own copy would go up in the frame that first shows it, not while the loading screen runs.
    EXPECT_EQ(againPart->entity().Get<Image>()->sprite(), registered);
  }
}

}  // namespace
