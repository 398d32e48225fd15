/*
 * Builds the screens' widgets in code, from layout rows, colours and pictures. Make creates the
 * entity, Node or Stretch places it, and Fill, Wear and Caption give it an image or words; the
 * buttons, bars, counters and panels are put together from these. Decoration has hit testing
 * turned off, so a press reaches the face below it. The pictures of a layout or a panel can also
 * be prepared ahead, which works only if names and sizes match those used when the widget is
 * built.
 */
#include "content/kit/UiKit.h"

#include <algorithm>
#include <cmath>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/HoleMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScreenScaler.h"
#include "foundation/LocalisedText.h"

namespace content::kit {

// Sets the text at once; for a key, that is the key itself, and a LocalisedText is given the key
// too. An existing LocalisedText is reused, so calling this again changes its key instead of
// adding a second component.
engine::ui::Text& Say(engine::ui::Text& text, const Words& words) {
  text.SetText(words.text());
  if (words.isKey()) {
    LocalisedText* local = text.entity().Get<LocalisedText>();
    (local ? local : text.entity().Add<LocalisedText>())->key = words.text();
  }
  return text;
}
namespace {

constexpr int kUiLayer = 5;

// "StorePanel/Card/btn_Close" gives "btn_Close"; a path without a slash is returned whole. The
// result views the caller's characters and must not outlive them.
std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

UiTransform& Make(UiTransform* parent, std::string_view name) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent);
  e->SetLayer(kUiLayer);
  return e->transformAs<UiTransform>();
}

// The anchor stays at Placement's default, the parent's centre, so the position is an offset from
// there.
Placement Centred(std::string_view name, const engine::Vector2& position, const engine::Vector2& size) {
  Placement p;
  p.name = name;
  p.position = position;
  p.size = size;
  return p;
}

// The row's picture at the widget's size (drawn the first time it is asked for).
WidgetPicture Drawn(const std::string& picture, const engine::Vector2& size) {
  // No picture name gives an empty result, which Wear takes as nothing to put on. Otherwise the
  // longer side sets the drawing size: a 300 by 120 widget asks for 300.
  if (picture.empty()) return {};
  return PictureFor(picture, static_cast<int>(std::lround(std::max(size.x, size.y))));
}

// Puts the row's picture on the image: the colour tints it unless the picture carries its own.
void Wear(engine::ui::Image& image, const std::string& picture, const engine::Vector2& size) {
  const WidgetPicture pic = Drawn(picture, size);
  // Without a sprite the image keeps the look it already has.
  if (!pic.sprite) return;
  image.SetSprite(pic.sprite);
  const engine::Vector4 border = pic.sprite->border();
  // A sprite with a border is sliced, so stretching it to the widget does not distort its edges.
  image.SetType(border.x > 0 || border.y > 0 ? engine::ui::Image::Type::Sliced : engine::ui::Image::Type::Simple);
  // White leaves the picture's own colours unchanged, while the alpha set earlier is kept.
  if (pic.kind == PictureKind::Coloured) image.SetColor(engine::Color(1, 1, 1, image.color().a));
}

// Letters light enough to stand out from the dark outline (relative luminance of a quarter and up).
bool Light(const engine::Color& c) {
  // Undoes the sRGB curve before weighing the channels. Pure green gives 0.7152 and counts as
  // light, pure red 0.2126 and does not; a grey of 0.5 comes to about 0.21, so it gets no outline
  // either.
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b) >= 0.25f;
}

bool IsSymbol(const std::string& picture) { return KindOf(picture) == PictureKind::Symbol; }

// A symbol's square on its round face: the upper part, clear of a caption across the foot.
Placement SymbolPlace(const Placement& at) {
  // On a 200 by 160 tile the side is 160, so the symbol is 89.6 square and raised by 16. Its lower
  // edge is at -28.8, just above the caption's top at -29.6 in IconButton; change the fractions in
  // both places together.
  const float side = std::min(at.size.x, at.size.y);
  return Centred("Icon", {0, side * 0.1f}, engine::Vector2(1, 1) * (side * 0.56f));
}

}  // namespace

// Names the entity by the last part of the row's path. Both anchors share one point, so the size
// delta is the widget's real size, whatever the parent measures.
UiTransform& Node(UiTransform* parent, const Placement& at) {
  UiTransform& t = Make(parent, LastPart(at.name));
  t.SetAnchors(at.anchor, at.anchor);
  t.SetSizeDelta(at.size);
  t.SetAnchoredPosition(at.position);
  return t;
}

// A slider used as a display: it cannot be dragged, and setting its value from 0 to 1 sizes the
// fill.
engine::ui::Slider& ReadingBar(UiTransform& bar, UiTransform& fill) {
  auto* slider = bar.entity().Add<engine::ui::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(&fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  return *slider;
}

// The track is the row's own entity and the fill a child stretched over it, which the slider then
// drives. Neither takes the pointer.
engine::ui::Slider& ProgressBar(UiTransform& parent, const Placement& at, std::shared_ptr<engine::Sprite> track,
                                std::shared_ptr<engine::Sprite> fill) {
  UiTransform& bar = Node(&parent, at);
  Fill(bar, Hex(palette::kDeep), std::move(track)).SetHitTestable(false);
  UiTransform& value = Stretch(&bar, "Fill");
  Fill(value, Hex(palette::kGreen), std::move(fill)).SetHitTestable(false);
  return ReadingBar(bar, value);
}

// With a zero size delta the rectangle is exactly the part of the parent between the two anchors,
// and it follows the parent's size.
UiTransform& Stretch(UiTransform* parent, std::string_view name, const engine::Vector2& min,
                     const engine::Vector2& max) {
  UiTransform& t = Make(parent, name);
  t.SetAnchors(min, max);
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
  return t;
}

// Adds a new Image, so it is meant for an entity that has none yet. Without a sprite the result is
// a plain coloured rectangle, and `sliced` has no effect.
engine::ui::Image& Fill(UiTransform& t, const engine::Color& color, std::shared_ptr<engine::Sprite> sprite,
                        bool sliced) {
  auto* image = t.entity().Add<engine::ui::Image>();
  image->SetColor(color);
  if (sprite) {
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(engine::ui::Image::Type::Sliced);
  }
  return *image;
}

engine::ui::Image& Picture(UiTransform& parent, const Placement& at, std::shared_ptr<engine::Sprite> sprite,
                           const engine::Color& color) {
  engine::ui::Image& image = Fill(Node(&parent, at), color, std::move(sprite), false);
  image.SetHitTestable(false);
  return image;
}

engine::ui::Image& FittedPicture(UiTransform& parent, const Placement& at, std::shared_ptr<engine::Sprite> sprite) {
  engine::ui::Image& image = Picture(parent, at, std::move(sprite));
  image.SetPreserveAspect(true);
  return image;
}

// Unlike Picture, this leaves hit testing as the image has it, since buttons are built on a face.
UiTransform& Face(UiTransform& parent, const Placement& at, const engine::Color& color,
                  std::shared_ptr<engine::Sprite> face) {
  UiTransform& t = Node(&parent, at);
  Fill(t, color, std::move(face));
  return t;
}

// The row's picture decides the shape. An ordinary picture goes on the tile itself; a symbol
// becomes a white child on a round face, and the tile's colour then goes to the face.
UiTransform& Tile(UiTransform& parent, const Placement& at, const engine::Color& color, bool touch) {
  UiTransform& t = Node(&parent, at);
  engine::ui::Image& image = Fill(t, color);
  image.SetHitTestable(touch);
  if (!IsSymbol(at.picture)) {
    Wear(image, at.picture, at.size);
    return t;
  }
  // A symbol makes the tile a round button face with the symbol in its upper part, clear of a
  // caption across its foot.
  Wear(image, kRoundButtonFace, at.size);
  const Placement place = SymbolPlace(at);
  UiTransform& icon = Node(&t, place);
  engine::ui::Image& symbol = Fill(icon, Hex(palette::kWhite), nullptr, false);
  symbol.SetHitTestable(false);
  // Asks for the symbol at the icon's size, not the tile's, so the name and size match what
  // RegisterLayoutPictures prepares.
  Wear(symbol, at.picture, place.size);
  return t;
}

engine::ui::Text& Label(UiTransform& parent, const Placement& at, int fontSize, const engine::Color& color,
                        const Words& words, bool outline) {
  return Caption(Node(&parent, at), fontSize, color, words, outline);
}

engine::ui::Text& Caption(UiTransform& t, int fontSize, const engine::Color& color, const Words& words, bool outline) {
  auto* label = t.entity().Add<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetBestFit(true);
  // Best fit may shrink long words to half the font size but not below 10: a size of 40 goes down
  // to 20, a size of 16 to 10.
  label->SetMinSize(std::max(10, fontSize / 2));
  label->SetColor(color);
  label->SetHitTestable(false);
  Say(*label, words);
  // A dark outline only under light letters: dark letters on it are a blob, and they read on
  // their light ground without one.
  if (outline && Light(color)) {
    auto* o = t.entity().Add<engine::ui::Outline>();
    o->SetEffectColor(Hex(palette::kInk, 0.8f));
    o->SetEffectDistance({2, -2});
  }
  return *label;
}

engine::ui::Text& Title(UiTransform& band, const Placement& at, const Words& words) {
  return Label(band, at, kTitleFont, Hex(kTitleInk), words);
}

engine::ui::Text& ButtonCaption(UiTransform& button, const Placement& at, const Words& words) {
  return Label(button, at, kButtonFont, Hex(kButtonInk), words);
}

// The caption depends on the picture: across the foot when a symbol fills the upper part,
// otherwise centred with a margin of 5 on each side.
UiTransform& IconButton(UiTransform& parent, const Placement& at, const Words& caption, const engine::Color& color,
                        int fontSize) {
  UiTransform& button = Tile(parent, at, color, true);
  button.entity().Add<engine::ui::Button>();
  const float side = std::min(at.size.x, at.size.y);
  const Placement text = IsSymbol(at.picture) ? Centred("Text", {0, -side * 0.31f}, {at.size.x * 0.84f, side * 0.25f})
                                              : Centred("Text", {0, 0}, at.size - engine::Vector2(10, 10));
  Label(button, text, fontSize, Hex(palette::kWhite), caption);
  return button;
}

engine::ui::Button& FaceButton(UiTransform& parent, const Placement& at, const Placement& caption, const Words& words,
                               const engine::Color& color, std::shared_ptr<engine::Sprite> face) {
  UiTransform& button = Face(parent, at, color, std::move(face));
  ButtonCaption(button, caption, words);
  return *button.entity().Add<engine::ui::Button>();
}

// Needs three rows in the table: the button's own, and below it "/Mark" and "/Text". A missing one
// is logged and gives a box of no size.
engine::ui::Button& VideoButton(UiTransform& parent, const Rows& rows, const std::string& row, const Words& words,
                                std::shared_ptr<engine::Sprite> face) {
  UiTransform& button = Face(parent, rows[row], Hex(palette::kGreen), std::move(face));
  Picture(button, rows[row + "/Mark"], VideoIcon());
  ButtonCaption(button, rows[row + "/Text"], words);
  return *button.entity().Add<engine::ui::Button>();
}

// Makes the button and its grey waiting twin, which starts hidden and has no Button component, so
// it cannot be clicked. The caller gets both and switches between them. `face` is called once for
// each, as each takes over the sprite it is handed.
std::pair<engine::ui::Button*, engine::Entity*> VideoButtons(
    UiTransform& parent, const Rows& rows, const std::string& row, const Words& words, const std::string& loading,
    const Words& wait, const std::function<std::shared_ptr<engine::Sprite>()>& face) {
  engine::ui::Button& video = VideoButton(parent, rows, row, words, face());
  UiTransform& grey = Face(parent, rows[loading], Hex(palette::kGrey), face());
  ButtonCaption(grey, rows[loading + "/Text"], wait);
  grey.entity().SetActive(false);
  return {&video, &grey.entity()};
}

// Like VideoButton, but the rows below the button's own are "/Icon" and "/Text".
engine::ui::Button& DiamondButton(UiTransform& parent, const Rows& rows, const std::string& row, const Words& price,
                                  const engine::Color& color, std::shared_ptr<engine::Sprite> face) {
  UiTransform& button = Face(parent, rows[row], color, std::move(face));
  Picture(button, rows[row + "/Icon"], PictureNamed("ComResources/UI/PanelDiamond"));
  ButtonCaption(button, rows[row + "/Text"], price);
  return *button.entity().Add<engine::ui::Button>();
}

// The column count is fixed, so further children add rows downwards.
engine::ui::GridLayoutGroup& Grid(UiTransform& grid, const engine::Vector2& cell, const GridShape& shape) {
  auto* layout = grid.entity().Add<engine::ui::GridLayoutGroup>();
  layout->SetCellSize(cell);
  layout->SetSpacing({shape.across, shape.down});
  layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(shape.columns);
  layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  return *layout;
}

UiTransform& CloseButton(UiTransform& card, const Placement& at) {
  Placement round = at;
  // The smallest of width, height and kCloseSize makes the button round whatever the row's shape.
  // A row of 60 by 48 gives at most 48, with a cross of half that, 24.
  const float side = std::min({at.size.x, at.size.y, kCloseSize});
  round.size = {side, side};
  round.picture = kRoundButtonFace;
  UiTransform& button = Tile(card, round, Hex(palette::kRed), true);
  button.entity().Add<engine::ui::Button>();
  const Placement cross = Centred("Icon", {0, 0}, engine::Vector2(1, 1) * (side * 0.5f));
  // The cross is added here and not through Tile's symbol path, which would raise it to leave room
  // for a caption.
  engine::ui::Image& symbol = Fill(Node(&button, cross), Hex(palette::kWhite), nullptr, false);
  symbol.SetHitTestable(false);
  Wear(symbol, "ComResources/UI/Icon/Close", cross.size);
  return button;
}

UiTransform& SpriteButton(UiTransform& parent, const Placement& at, const engine::Color& color,
                          std::shared_ptr<engine::Sprite> sprite) {
  UiTransform& button = Node(&parent, at);
  Fill(button, color, std::move(sprite));
  button.entity().Add<engine::ui::Button>();
  return button;
}

std::shared_ptr<engine::Sprite> RedPointSprite() { return PictureNamed("ComResources/UI/RedPoint"); }

// Starts hidden, and the caller activates the returned entity. Both offsets come from the button's
// width, so a square button of 200 has the dot's centre at (88, 88), 12 in from the top right
// corner.
engine::Entity& RedPoint(UiTransform& button) {
  const float at = button.sizeDelta().x / 2 - 12;
  const float side = kRedPointSize;
  UiTransform& dot = Tile(button, Centred("RedPoint", {at, at}, {side, side}), Hex(palette::kWhite));
  dot.entity().Get<engine::ui::Image>()->SetSprite(RedPointSprite());
  dot.entity().SetActive(false);
  return dot.entity();
}

// The icon and the figure are siblings under `parent`, each placed by its own row. Only the
// figure's text is returned, for the caller to fill.
engine::ui::Text& Counter(UiTransform& parent, const Placement& icon, const Placement& figure,
                          const engine::Color& iconColor, int fontSize, const engine::Color& figureColor) {
  Tile(parent, icon, iconColor);
  return Label(parent, figure, fontSize, figureColor);
}

UiTransform& ScreenCanvas(std::string_view name, int sortOrder, float match, bool expand) {
  UiTransform& root = Make(nullptr, name);
  root.entity().Add<engine::ui::Canvas>()->SetSortOrder(sortOrder);
  auto* scaler = root.entity().Add<engine::ui::ScreenScaler>();
  // The layout tables' sizes are in pixels of this resolution, so changing it rescales every
  // screen built on this canvas.
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(match);
  scaler->SetExpand(expand);
  return root;
}

// Covers the whole parent; the caller cuts the opening with SetHole or CutAround.
HoleMask& Mask(UiTransform& parent, std::string_view name, const engine::Color& color) {
  UiTransform& t = Stretch(&parent, name);
  auto* mask = t.entity().Add<HoleMask>();
  mask->SetColor(color);
  return *mask;
}

// Draws the pictures ahead and drops the results, relying on PictureFor to keep them. The branches
// mirror Tile: a symbol needs its round face at the row's size and itself at the smaller icon
// size. Rows without a picture cost nothing, as Drawn returns at once.
void RegisterLayoutPictures(std::string_view screen) {
  for (const auto& [name, at] : Layout::Of(screen).rows()) {
    if (IsSymbol(at.picture)) {
      Drawn(kRoundButtonFace, at.size);
      Drawn(at.picture, SymbolPlace(at).size);
    } else {
      Drawn(at.picture, at.size);
    }
  }
}

void RegisterPictures(const PanelFrame& frame) {
  // A panel built again (a later home screen, a later runtime) draws the picture registered
  // first: its own new copy would go up in the frame that first shows it.
  for (UiTransform* part : {frame.card, frame.band})
    if (auto* image = part ? part->entity().Get<engine::ui::Image>() : nullptr; image && image->sprite())
      image->SetSprite(Registered(image->sprite()->name(), [&] { return image->sprite(); }));
}

// `name` is both the root entity's name and the start of the row paths: "StorePanel" needs
// "StorePanel/Card", "StorePanel/Card/TitleBand" and "StorePanel/Card/TitleBand/Title". `sprites`
// is a prefix too, completed with "Card" and "Band". The backdrop and card keep their hit testing,
// so they can take taps that miss the buttons.
PanelFrame Panel(UiTransform* parent, std::string_view name, const Layout& layout, const std::string& sprites,
                 const Words& title) {
  PanelFrame frame;
  const std::string key(name);
  frame.root = &Stretch(parent, name);
  Fill(*frame.root, Hex(palette::kBlack, palette::kDim));
  frame.card = &Node(frame.root, layout[key + "/Card"]);
  Fill(*frame.card, Hex(palette::kPaper), MakePicture(PanelFramePicture(sprites + "Card")));
  frame.band = &Node(frame.card, layout[key + "/Card/TitleBand"]);
  // The band is drawing only: a button on it (the close button) takes the taps.
  Fill(*frame.band, Hex(kTitleBand), MakePicture(PanelFramePicture(sprites + "Band"))).SetHitTestable(false);
  frame.title = &Title(*frame.band, layout[key + "/Card/TitleBand/Title"], title);
  return frame;
}

}  // namespace content::kit
