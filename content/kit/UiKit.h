#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/art/Palette.h"
#include "content/kit/Layout.h"
#include "content/kit/Rows.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"

// The widgets every screen and template of the game is built from, placed by a screen's layout
// table (reference pixels on the 1080x1920 screen) and coloured from the palette only.
namespace content::kit {

using engine::ui::UiTransform;

// What a caption shows, said where it is made: the player's words come only from the
// localisation table, so a caption takes a key; a figure or mark the game spells out the same in
// every language ("0", "+$", "× ", "---") is said to be one. There is no way from a bare string.
class Words {
 public:
  Words() = default;  // nothing: the code fills it in
  // The table's text for `key` in the player's language.
  static Words Key(std::string key) { return Words(std::move(key), true); }
  // Shown as written: figures and marks, never a player's word (the engine's own showcase aside).
  static Words Verbatim(std::string text) { return Words(std::move(text), false); }
  const std::string& text() const { return text_; }
  bool isKey() const { return key_; }

 private:
  Words(std::string text, bool key) : text_(std::move(text)), key_(key) {}
  std::string text_;
  bool key_ = false;
};
inline Words Key(std::string key) { return Words::Key(std::move(key)); }
inline Words Verbatim(std::string text) { return Words::Verbatim(std::move(text)); }

// Makes `text` show `words`: a key reads as itself until the text first shows, then as the
// localisation table's text for it.
engine::ui::Text& Say(engine::ui::Text& text, const Words& words);
// The same for a key.
inline engine::ui::Text& Localise(engine::ui::Text& text, const std::string& key) { return Say(text, Key(key)); }

// A UI entity on the UI layer named by the last part of the row's name, placed by the row.
UiTransform& Node(UiTransform* parent, const Placement& at);
// A UI entity filling the part of its parent between the anchors `min` and `max`.
UiTransform& Stretch(UiTransform* parent, std::string_view name, const engine::Vector2& min = {0, 0},
                     const engine::Vector2& max = {1, 1});
// A bar to read, not to drag: a slider on `bar` from 0 to 1 whose value sizes `fill`.
engine::ui::Slider& ReadingBar(UiTransform& bar, UiTransform& fill);
// A bar to read placed by the row: the dark `track` and over it the green `fill`, sliced, neither
// taking the pointer.
engine::ui::Slider& ProgressBar(UiTransform& parent, const Placement& at, std::shared_ptr<engine::Sprite> track,
                                std::shared_ptr<engine::Sprite> fill);
// A picture on the entity: a flat colour, or the sprite tinted by it (sliced unless `sliced` is
// false); it takes the pointer unless told otherwise.
engine::ui::Image& Fill(UiTransform& t, const engine::Color& color, std::shared_ptr<engine::Sprite> sprite = nullptr,
                        bool sliced = true);
// A picture that never takes the pointer: `sprite` whole (not sliced) on an entity placed by the
// row, tinted by `color` (white keeps the sprite's own colours).
engine::ui::Image& Picture(UiTransform& parent, const Placement& at, std::shared_ptr<engine::Sprite> sprite,
                           const engine::Color& color = Hex(palette::kWhite));
// The same keeping the sprite's shape inside the row (a gun, a prize, a currency).
engine::ui::Image& FittedPicture(UiTransform& parent, const Placement& at, std::shared_ptr<engine::Sprite> sprite);
// A rounded face: the sliced sprite `face` tinted by `color`, placed by the row. It takes the
// pointer.
UiTransform& Face(UiTransform& parent, const Placement& at, const engine::Color& color,
                  std::shared_ptr<engine::Sprite> face);
// A flat-coloured box; `touch` makes it take the pointer.
UiTransform& Tile(UiTransform& parent, const Placement& at, const engine::Color& color, bool touch = false);
// A centred text that shrinks to fit its box, with a dark outline under light letters unless
// `outline` is false; it never takes the pointer.
engine::ui::Text& Label(UiTransform& parent, const Placement& at, int fontSize,
                        const engine::Color& color = Hex(palette::kWhite), const Words& words = {},
                        bool outline = true);
// The same text on an entity already placed (a stretched one).
engine::ui::Text& Caption(UiTransform& t, int fontSize, const engine::Color& color = Hex(palette::kWhite),
                          const Words& words = {}, bool outline = true);
// A square button of the row's size in `color`, its caption over it.
UiTransform& IconButton(UiTransform& parent, const Placement& at, const Words& caption, const engine::Color& color,
                        int fontSize = 26);
// Every pop-up's title and main buttons look alike, as the level-up panel set them: the title
// in gold on the violet band, a button's caption white on its rounded face, at one size (a long
// caption shrinks to fit its face).
inline constexpr int kTitleFont = 56;
inline constexpr unsigned kTitleInk = palette::kGold;
inline constexpr unsigned kTitleBand = palette::kViolet;
inline constexpr int kButtonFont = 44;
inline constexpr unsigned kButtonInk = palette::kWhite;
// A pop-up's title on its band, placed by the row.
engine::ui::Text& Title(UiTransform& band, const Placement& at, const Words& words = {});
// A main button's caption on its face, placed by the row.
engine::ui::Text& ButtonCaption(UiTransform& button, const Placement& at, const Words& words = {});

// A pop-up's main button: the rounded face with its caption placed by `caption`.
engine::ui::Button& FaceButton(UiTransform& parent, const Placement& at, const Placement& caption, const Words& words,
                               const engine::Color& color, std::shared_ptr<engine::Sprite> face);
// A pop-up's video button at `row`: the green face, the video mark at "<row>/Mark" and the
// caption at "<row>/Text".
engine::ui::Button& VideoButton(UiTransform& parent, const Rows& rows, const std::string& row, const Words& words,
                                std::shared_ptr<engine::Sprite> face);
// The same with its grey stand-in at `loading` shown while the video loads (hidden, and no
// button, so a tap on it does nothing), each on a face `face` makes.
std::pair<engine::ui::Button*, engine::Entity*> VideoButtons(
    UiTransform& parent, const Rows& rows, const std::string& row, const Words& words, const std::string& loading,
    const Words& wait, const std::function<std::shared_ptr<engine::Sprite>()>& face);
// A button that costs diamonds: its face, the diamond at "<row>/Icon" and the price at
// "<row>/Text".
engine::ui::Button& DiamondButton(UiTransform& parent, const Rows& rows, const std::string& row, const Words& price,
                                  const engine::Color& color, std::shared_ptr<engine::Sprite> face);
// How a grid lays its cells out: `columns` to a row, `across` and `down` apart.
struct GridShape {
  int columns;
  float across;
  float down;
};
// Lays the children of `grid` out in cells of `cell` by `shape`, from the top centre.
engine::ui::GridLayoutGroup& Grid(UiTransform& grid, const engine::Vector2& cell, const GridShape& shape);

// Every pop-up's close button: a round red face with a white cross, as wide as the row's shorter
// side (at most kCloseSize), where the row puts it (the card's top-right corner, inside it).
inline constexpr float kCloseSize = 120;
UiTransform& CloseButton(UiTransform& card, const Placement& at);
// A button whose picture is the rounded sprite `sprite`, tinted by `color`.
UiTransform& SpriteButton(UiTransform& parent, const Placement& at, const engine::Color& color,
                          std::shared_ptr<engine::Sprite> sprite);
// A red point on a button's top-right corner (hidden; shown when something waits there).
engine::Entity& RedPoint(UiTransform& button);
// The red point's picture, one for every button, registered on first call.
std::shared_ptr<engine::Sprite> RedPointSprite();
// An icon and its figure side by side: a coloured square and a label of `fontSize`.
engine::ui::Text& Counter(UiTransform& parent, const Placement& icon, const Placement& figure,
                          const engine::Color& iconColor, int fontSize, const engine::Color& figureColor);
// A root canvas scaled from the reference screen (matching width 0 .. height 1, or expanding so
// the whole reference screen shows at any shape), drawn at `sortOrder` among the others.
UiTransform& ScreenCanvas(std::string_view name, int sortOrder = 0, float match = 0, bool expand = false);

// A dimmed mask over the whole parent with a hole (kit/HoleMask.h): only what shows through the
// hole can be touched.
class HoleMask;
HoleMask& Mask(UiTransform& parent, std::string_view name,
               const engine::Color& color = Hex(palette::kBlack, palette::kDim));

// A panel: the dimmed backdrop over the whole parent (it blocks what lies under it), the rounded
// card and the title band with its title.
struct PanelFrame {
  UiTransform* root = nullptr;
  UiTransform* card = nullptr;
  UiTransform* band = nullptr;
  engine::ui::Text* title = nullptr;
};
// The backdrop is `name`; the card and band are the rows "<name>/Card" and "<name>/Card/TitleBand"
// of `layout`, their sprites named `sprites` + "Card" and + "Band".
PanelFrame Panel(UiTransform* parent, std::string_view name, const Layout& layout, const std::string& sprites,
                 const Words& title = {});
// Draws and registers the pictures a screen's layout table names, at the sizes its widgets will
// ask for, so a window uploads them while the loading screen runs.
void RegisterLayoutPictures(std::string_view screen);
// Registers the card's and band's pictures under their names, or takes those registered before,
// for a panel the home screen opens as it becomes active: a window uploads them while the
// loading screen runs.
void RegisterPictures(const PanelFrame& frame);

}  // namespace content::kit
