#include "content/kit/UiKit.h"

#include <algorithm>

#include "content/art/Markers.h"
#include "content/art/Shapes.h"
#include "content/kit/HoleMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScreenScaler.h"
#include "foundation/LocalisedText.h"

namespace content::kit {

engine::ui::Text& Localise(engine::ui::Text& text, const std::string& key) {
  text.SetText(key);
  text.entity().Add<LocalisedText>()->key = key;
  return text;
}
namespace {

constexpr int kUiLayer = 5;
constexpr float kRedPoint = 34;

std::string_view LastPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

UiTransform& Make(UiTransform* parent, std::string_view name) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent);
  e->SetLayer(kUiLayer);
  return e->transformAs<UiTransform>();
}

Placement Centred(std::string_view name, const engine::Vector2& position, const engine::Vector2& size) {
  Placement p;
  p.name = name;
  p.position = position;
  p.size = size;
  return p;
}

}  // namespace

UiTransform& Node(UiTransform* parent, const Placement& at) {
  UiTransform& t = Make(parent, LastPart(at.name));
  t.SetAnchors(at.anchor, at.anchor);
  t.SetSizeDelta(at.size);
  t.SetAnchoredPosition(at.position);
  return t;
}

UiTransform& Stretch(UiTransform* parent, std::string_view name, const engine::Vector2& min,
                     const engine::Vector2& max) {
  UiTransform& t = Make(parent, name);
  t.SetAnchors(min, max);
  t.SetSizeDelta({0, 0});
  t.SetAnchoredPosition({0, 0});
  return t;
}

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

UiTransform& Tile(UiTransform& parent, const Placement& at, const engine::Color& color, bool touch) {
  UiTransform& t = Node(&parent, at);
  Fill(t, color).SetHitTestable(touch);
  return t;
}

engine::ui::Text& Label(UiTransform& parent, const Placement& at, int fontSize, const engine::Color& color,
                        const std::string& text, bool outline) {
  return Caption(Node(&parent, at), fontSize, color, text, outline);
}

engine::ui::Text& Caption(UiTransform& t, int fontSize, const engine::Color& color, const std::string& text,
                          bool outline) {
  auto* label = t.entity().Add<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetBestFit(true);
  label->SetMinSize(std::max(10, fontSize / 2));
  label->SetColor(color);
  label->SetHitTestable(false);
  label->SetText(text);
  if (outline) {
    auto* o = t.entity().Add<engine::ui::Outline>();
    o->SetEffectColor(Paint(palette::kInk, 0.8f));
    o->SetEffectDistance({2, -2});
  }
  return *label;
}

UiTransform& IconButton(UiTransform& parent, const Placement& at, const std::string& caption,
                        const engine::Color& color, int fontSize) {
  UiTransform& button = Tile(parent, at, color, true);
  button.entity().Add<engine::ui::Button>();
  Label(button, Centred("Text", {0, 0}, at.size - engine::Vector2(10, 10)), fontSize, Paint(palette::kWhite), caption);
  return button;
}

UiTransform& SpriteButton(UiTransform& parent, const Placement& at, const engine::Color& color,
                          std::shared_ptr<engine::Sprite> sprite) {
  UiTransform& button = Node(&parent, at);
  Fill(button, color, std::move(sprite));
  button.entity().Add<engine::ui::Button>();
  return button;
}

std::shared_ptr<engine::Sprite> RedPointSprite() {
  const std::string path = "ComResources/UI/RedPoint";
  return Registered(
      path, [&] { return Disc(path, static_cast<int>(kRedPoint), 3, Paint(palette::kRed), Paint(palette::kWhite)); });
}

engine::Entity& RedPoint(UiTransform& button) {
  const float at = button.sizeDelta().x / 2 - 12;
  UiTransform& dot = Tile(button, Centred("RedPoint", {at, at}, {kRedPoint, kRedPoint}), Paint(palette::kWhite));
  dot.entity().Get<engine::ui::Image>()->SetSprite(RedPointSprite());
  dot.entity().SetActive(false);
  return dot.entity();
}

engine::ui::Text& Counter(UiTransform& parent, const Placement& icon, const Placement& figure,
                          const engine::Color& iconColor, int fontSize, const engine::Color& figureColor) {
  Tile(parent, icon, iconColor);
  return Label(parent, figure, fontSize, figureColor);
}

UiTransform& ScreenCanvas(std::string_view name, int sortOrder, float match, bool expand) {
  UiTransform& root = Make(nullptr, name);
  root.entity().Add<engine::ui::Canvas>()->SetSortOrder(sortOrder);
  auto* scaler = root.entity().Add<engine::ui::ScreenScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(match);
  scaler->SetExpand(expand);
  return root;
}

HoleMask& Mask(UiTransform& parent, std::string_view name, const engine::Color& color) {
  UiTransform& t = Stretch(&parent, name);
  auto* mask = t.entity().Add<HoleMask>();
  mask->SetColor(color);
  return *mask;
}

void RegisterPictures(const PanelFrame& frame) {
  for (UiTransform* part : {frame.card, frame.band})
    if (const auto* image = part ? part->entity().Get<engine::ui::Image>() : nullptr; image && image->sprite())
      Registered(image->sprite()->name(), [&] { return image->sprite(); });
}

PanelFrame Panel(UiTransform* parent, std::string_view name, const Layout& layout, const std::string& sprites,
                 const std::string& title) {
  PanelFrame frame;
  const std::string key(name);
  frame.root = &Stretch(parent, name);
  Fill(*frame.root, Paint(palette::kBlack, palette::kDim));
  frame.card = &Node(frame.root, layout[key + "/Card"]);
  Fill(*frame.card, Paint(palette::kPaper), RoundedRect(sprites + "Card", 128, 48));
  frame.band = &Node(frame.card, layout[key + "/Card/TitleBand"]);
  // The band is drawing only: a button on it (the close button) takes the taps.
  Fill(*frame.band, Paint(palette::kViolet), RoundedRect(sprites + "Band", 128, 48)).SetHitTestable(false);
  frame.title = &Label(*frame.band, layout[key + "/Card/TitleBand/Title"], 52, Paint(palette::kWhite), title);
  return frame;
}

}  // namespace content::kit
