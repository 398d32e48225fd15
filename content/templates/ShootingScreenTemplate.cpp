#include "content/templates/ShootingScreenTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTransform.h"
#include "foundation/PanelType.h"
#include "shooting/play/ShootingUI.h"

namespace content {

namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::UiTransform;

// A rectangle at `pos` from its anchor (both anchors at `anchor`).
UiTransform& Box(UiTransform& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, &parent);
  e->SetLayer(5);
  auto& t = e->transformAs<UiTransform>();
  t.SetAnchors(anchor, anchor);
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(pos);
  return t;
}

UiTransform& Stretched(UiTransform& parent, const std::string& name) {
  UiTransform& t = Box(parent, name, {0, 0}, {0, 0}, {0, 0});
  t.SetAnchors({0, 0}, {1, 1});
  return t;
}

// Every picture of the screen lets taps through to the touch surface under it.
Image& Picture(UiTransform& t, const Color& color) {
  auto* image = t.entity().Add<Image>();
  image->SetColor(color);
  image->SetHitTestable(false);
  return *image;
}

// A bar of `color` over a dark track, filling from the left.
engine::ui::Slider& Bar(UiTransform& parent, const std::string& name, const Color& color) {
  UiTransform& bar = Stretched(parent, name);
  UiTransform& fill = Stretched(bar, "Fill");
  Picture(fill, color);
  auto* slider = bar.entity().Add<engine::ui::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(&fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetValue(1);
  return *slider;
}

void Title(UiTransform& root) {
  UiTransform& t = Box(root, "Level", {0.5f, 1}, {0, -110}, {600, 90});
  auto* text = t.entity().Add<engine::ui::Text>();
  text->SetText("1");
  text->SetFontSize(64);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetColor(Color::White());
  text->SetHitTestable(false);
  auto* outline = t.entity().Add<engine::ui::Outline>();
  outline->SetEffectColor(Color(0.13f, 0.13f, 0.13f, 0.8f));
  outline->SetEffectDistance({2, -2});
}

// The cell grid starts with one cell (a grey heart with its red fill); the screen copies it.
void HitPointCells(UiTransform& root, ShootingUI& screen) {
  UiTransform& grid = Box(root, "PlayerHpGrid", {0.5f, 1}, {0, -340}, {600, 70});
  auto* layout = grid.entity().Add<engine::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(14);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  const auto cellPicture = RoundedRect("UI/Shooting/HpCell", 64, 16);
  UiTransform& cell = Box(grid, "Cell", {0, 1}, {0, 0}, {64, 64});
  Picture(cell, Color::FromHex(palette::kGrey)).SetSprite(cellPicture);
  UiTransform& red = Stretched(cell, "Red");
  Image& fill = Picture(red, Color::FromHex(palette::kRed));
  fill.SetSprite(cellPicture);
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  screen._PlayerHpGrid = &grid;
}

void TargetBar(UiTransform& root, ShootingUI& screen) {
  UiTransform& bg = Box(root, "TargetHpBG", {0.5f, 1}, {0, -425}, {640, 36});
  Picture(bg, Color::FromHex(palette::kInk, 0.7f));
  screen._MidHp = &Bar(bg, "MidHp", Color::FromHex(palette::kGold, 0.8f));
  screen._TopHp = &Bar(bg, "TopHp", Color::FromHex(palette::kRed));
  screen._TargetHpBG = &bg.entity();
}

// A cross of four ticks around a dot at the screen centre, where the shot's ray goes.
void Aim(UiTransform& root, ShootingUI& screen) {
  UiTransform& aim = Box(root, "ImageAim", {0.5f, 0.5f}, {0, 0}, {120, 120});
  const Color white(1, 1, 1, 0.95f);
  Picture(Box(aim, "Dot", {0.5f, 0.5f}, {0, 0}, {12, 12}), white);
  for (const auto& [name, pos, size] :
       {std::tuple{"Up", Vector2(0, 38), Vector2(8, 36)}, std::tuple{"Down", Vector2(0, -38), Vector2(8, 36)},
        std::tuple{"Left", Vector2(-38, 0), Vector2(36, 8)}, std::tuple{"Right", Vector2(38, 0), Vector2(36, 8)}})
    Picture(Box(aim, name, {0.5f, 0.5f}, pos, size), white);
  screen._ImageAim = &aim.entity();
}

// The sniper's scope: a dark frame around a clear circle with a fine cross, and the count-down
// ring under it; both hidden until an aim.
void Scope(UiTransform& root, ShootingUI& screen) {
  constexpr int kSize = 128;
  auto tex = std::make_shared<engine::Texture>("UI/Shooting/Scope", kSize, kSize, [](engine::Texture& pic) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        const float r = std::sqrt(dx * dx + dy * dy);
        const bool cross = (std::abs(dx) < 0.01f || std::abs(dy) < 0.01f) && r < 0.9f;
        const float alpha = r > 0.9f ? 0.92f : cross ? 0.8f : 0.0f;
        pic.SetPixel(x, y, engine::Color(0.02f, 0.02f, 0.04f, alpha));
      }
  });
  UiTransform& scope = Box(root, "ImageScope", {0.5f, 0.5f}, {0, 0}, {1080, 1080});
  Picture(scope, Color(1, 1, 1, 1)).SetSprite(std::make_shared<engine::Sprite>("UI/Shooting/Scope", tex));
  scope.entity().SetActive(false);
  screen._ImageScope = &scope.entity();
  UiTransform& ring = Box(root, "ScopeAmount", {0.5f, 0.5f}, {0, -300}, {400, 16});
  Image& fill = Picture(ring, Color::FromHex(palette::kGold, 0.9f));
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  ring.entity().SetActive(false);
  screen._ScopeAmount = &fill;
}

// Red at the screen's edges, clear in the middle: a hit point lost.
std::shared_ptr<engine::Sprite> BloodVignette() {
  constexpr int kW = 54, kH = 96;
  auto tex = std::make_shared<engine::Texture>("UI/Shooting/Blood", kW, kH, [](engine::Texture& pic) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float dx = std::abs((x + 0.5f) / kW * 2 - 1), dy = std::abs((y + 0.5f) / kH * 2 - 1);
        const float edge = std::clamp((std::max(dx, dy) - 0.55f) / 0.45f, 0.0f, 1.0f);
        pic.SetPixel(x, y, engine::Color(0.85f, 0.05f, 0.05f, 0.8f * edge * edge));
      }
  });
  return std::make_shared<engine::Sprite>("UI/Shooting/Blood", tex);
}

engine::Entity* BuildShootingScreen() {
  const std::string name = GamEnum::NameOf(GamEnum::PanelType::MainUI);
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name);
  e->SetLayer(5);
  auto& root = e->transformAs<UiTransform>();
  root.SetAnchors({0, 0}, {1, 1});
  root.SetSizeDelta({0, 0});
  e->Add<engine::ui::UiGroup>();
  auto* screen = e->Add<ShootingUI>();
  Title(root);
  HitPointCells(root, *screen);
  TargetBar(root, *screen);
  Aim(root, *screen);
  Scope(root, *screen);
  UiTransform& blood = Stretched(root, "PlayerBlood");
  Image& flash = Picture(blood, Color(1, 1, 1, 0));
  flash.SetSprite(BloodVignette());
  screen->PlayerBloodImage.emplace_back(&flash);
  return e;
}
}  // namespace

void RegisterShootingScreen() {
  engine::Templates::Register(std::string(kPanelFolder) + "/" + GamEnum::NameOf(GamEnum::PanelType::MainUI),
                              BuildShootingScreen);
}

}  // namespace content
