#include "content/templates/TipsTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsManager.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::UiTransform;
using namespace palette;

std::shared_ptr<engine::Sprite> Icon(const std::string& name, int kind) {
  const int size = 128;
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float px = x + 0.5f - size / 2.0f, py = y + 0.5f - size / 2.0f;
        Color c = Color::Clear();
        if (kind == 0) {  // coin: a gold disc with a darker rim
          const float r = std::hypot(px, py);
          c = r < 48 ? Hex(kGold) : Hex(0xC98A00);
          c.a = Coverage(r - 58);
        } else if (kind == 1) {  // diamond: a cyan rhombus, the upper half lighter
          const float d = std::fabs(px) / 50 + std::fabs(py) / 60;
          c = py > 0 ? Hex(0x9AEBFF) : Hex(kCyan);
          c.a = Coverage((d - 1) * 50);
        } else if (kind == 4) {  // play: a white triangle pointing right
          const float d = std::max({-px - 30, px * 0.866f + std::fabs(py) * 0.5f - 26});
          c = Color::White();
          c.a = Coverage(d);
        } else {  // tickets: a rounded strip, red for rally and gold for arena, with a notch
          const float dx = std::max(std::fabs(px) - 50, 0.0f), dy = std::max(std::fabs(py) - 30, 0.0f);
          const float notch = std::hypot(std::fabs(px) - 58, py) - 12;
          c = kind == 2 ? Hex(kRed) : Hex(kGold);
          c.a = std::min(Coverage(std::hypot(dx, dy) - 6), 1 - Coverage(notch));
        }
        pic.SetPixel(x, y, c);
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

UiTransform& Ui(const std::string& name, UiTransform* parent, const Vector2& position, const Vector2& size) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent);
  auto& t = e->transformAs<UiTransform>();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
  return t;
}

engine::ui::Image& Fill(UiTransform& t, const Color& color, std::shared_ptr<engine::Sprite> sprite = nullptr) {
  auto* image = t.entity().Add<engine::ui::Image>();
  image->SetColor(color);
  if (sprite) {
    image->SetSprite(std::move(sprite));
    image->SetType(engine::ui::Image::Type::Sliced);
  }
  return *image;
}

engine::ui::Text& Label(UiTransform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                        int fontSize, const Color& color, bool outline) {
  UiTransform& t = Ui(name, &parent, position, size);
  auto* text = t.entity().Add<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetBestFit(true);
  text->SetMinSize(std::max(10, fontSize / 2));
  text->SetHitTestable(false);
  if (outline) {
    auto* o = t.entity().Add<engine::ui::Outline>();
    o->SetEffectColor(Color(0, 0, 0, 0.6f));
    o->SetEffectDistance({2, -2});
  }
  return *text;
}

// The toast: a dark rounded card with a white outlined text.
engine::Entity* BuildTipsItem(UiTransform* parent) {
  UiTransform& root = Ui("TipsItem", parent, {0, 0}, {760, 120});
  Fill(root, Color(0.08f, 0.08f, 0.16f, 0.85f), RoundedRect("ComResources/Tips/ToastCard", 96, 40))
      .SetHitTestable(false);
  engine::ui::Text& text = Label(root, "Text", {0, 0}, {700, 100}, 44, Color::White(), true);
  auto* item = root.entity().Add<TipsItem>();
  item->tipsText = &text;
  item->tipsOutLint = text.entity().Get<engine::ui::Outline>();
  item->selfRect = &root;
  return &root.entity();
}

// A button: a rounded fill with a centred white mark.
engine::ui::Button& MakeButton(UiTransform& parent, const std::string& name, const Vector2& position,
                               const Vector2& size, const Color& color, const std::string& label) {
  UiTransform& t = Ui(name, &parent, position, size);
  Fill(t, color, RoundedRect("ComResources/Tips/Button", 96, 36));
  if (label.empty()) {
    Fill(Ui("Play", &t, {0, 0}, {90, 90}), Color::White(), Icon("ComResources/Tips/Play", 4)).SetHitTestable(false);
  } else {
    Label(t, "Text", {0, 0}, size - Vector2(20, 20), 44, Color::White(), true).SetText(label);
  }
  return *t.entity().Add<engine::ui::Button>();
}

// The video offer: a dimmed backdrop over the whole screen and a light rounded card with a
// title band, the missing item's icon, the reward text and a green watch button.
engine::Entity* BuildTipsAd(UiTransform* parent) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>("TipsAd", parent);
  auto& root = e->transformAs<UiTransform>();
  root.SetAnchors({0, 0}, {1, 1});
  root.SetSizeDelta({0, 0});
  Fill(root, Color(0, 0, 0, 0.55f));  // blocks taps on what lies under the offer

  UiTransform& card = Ui("Card", &root, {0, 40}, {840, 760});
  Fill(card, Hex(0xF4F4F8), RoundedRect("ComResources/Tips/Card", 128, 48));
  UiTransform& band = Ui("TitleBand", &card, {0, 310}, {840, 140});
  Fill(band, Hex(kViolet), RoundedRect("ComResources/Tips/Band", 128, 48));
  engine::ui::Text& title = Label(band, "Title", {0, 0}, {640, 100}, 52, Color::White(), true);

  UiTransform& iconRect = Ui("RewardImage", &card, {0, 110}, {200, 200});
  auto& icon = Fill(iconRect, Color::White());
  icon.SetHitTestable(false);
  engine::ui::Text& reward = Label(card, "Reward", {0, -60}, {720, 120}, 44, Hex(kInk), false);

  engine::ui::Button& watch = MakeButton(card, "Adbtn", {0, -240}, {480, 130}, Hex(kGreen), "");
  UiTransform& gray = Ui("GrayBtn", &card, {0, -240}, {480, 130});
  Fill(gray, Hex(kGrey), RoundedRect("ComResources/Tips/ButtonGrey", 96, 36));
  Fill(Ui("Play", &gray, {0, 0}, {90, 90}), Hex(0xDDDDDD), Icon("ComResources/Tips/Play", 4)).SetHitTestable(false);
  gray.entity().SetActive(false);
  engine::ui::Button& close = MakeButton(card, "closeBtn", {380, 340}, {96, 96}, Hex(kRed), "X");

  auto* ad = e->Add<TipsAd>();
  ad->GrayBtn = &gray.entity();
  ad->Title = &title;
  ad->Reward = &reward;
  ad->RewardImage = &icon;
  ad->Adbtn = &watch;
  ad->closeBtn = &close;
  ad->Coin = Icon("ComResources/Tips/Coin", 0);
  ad->Diamond = Icon("ComResources/Tips/Diamond", 1);
  ad->RallyTicket = Icon("ComResources/Tips/RallyTicket", 2);
  ad->ArenaTicket = Icon("ComResources/Tips/ArenaTicket", 3);
  icon.SetSprite(ad->Coin);
  return e;
}

engine::Entity* BuildTipsManager() {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>("TipsManager");
  auto* canvas = e->Add<engine::ui::Canvas>();
  canvas->SetSortOrder(100);  // above every panel
  e->Add<engine::ui::ScreenScaler>();
  auto& root = e->transformAs<UiTransform>();
  BuildTipsItem(&root)->SetActive(false);
  BuildTipsAd(&root)->SetActive(false);
  e->Add<TipsManager>();
  return e;
}

}  // namespace

void RegisterTipsTemplates() {
  engine::Templates::Register(kTipsItemTemplate, [] { return BuildTipsItem(nullptr); });
  engine::Templates::Register(kTipsAdTemplate, [] {
    engine::Entity* e = BuildTipsAd(nullptr);
    e->SetActive(false);
    return e;
  });
  engine::Templates::Register(kTipsManagerTemplate, [] { return BuildTipsManager(); });
}

}  // namespace content
