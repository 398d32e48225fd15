#include "content/templates/ShootingScreenTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "content/templates/ShootingScreenFever.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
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
using kit::Paint;

const kit::Layout& L() { return kit::Layout::Of("ShootingScreen"); }

// Every picture of the screen lets taps through to the touch surface under it.
Image& Picture(UiTransform& t, const Color& color) {
  Image& image = kit::Fill(t, color);
  image.SetHitTestable(false);
  return image;
}

// A bar of `color` over a dark track, filling from the left.
engine::ui::Slider& Bar(UiTransform& parent, const std::string& name, const Color& color) {
  UiTransform& bar = kit::Stretch(&parent, name);
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  Picture(fill, color);
  auto* slider = bar.entity().Add<engine::ui::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(&fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetValue(1);
  return *slider;
}

void Title(UiTransform& root) { kit::Label(root, L()["Level"], 64, Paint(palette::kWhite), "1"); }

// The cell grid starts with one cell (a grey heart with its red fill); the screen copies it.
void HitPointCells(UiTransform& root, ShootingUI& screen) {
  UiTransform& grid = kit::Node(&root, L()["PlayerHpGrid"]);
  auto* layout = grid.entity().Add<engine::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(14);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  const auto cellPicture = RoundedRect("UI/Shooting/HpCell", 64, 16);
  UiTransform& cell = kit::Node(&grid, L()["PlayerHpGrid/Cell"]);
  Picture(cell, Paint(palette::kGrey)).SetSprite(cellPicture);
  Image& fill = Picture(kit::Stretch(&cell, "Red"), Paint(palette::kRed));
  fill.SetSprite(cellPicture);
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  screen._PlayerHpGrid = &grid;
}

void TargetBar(UiTransform& root, ShootingUI& screen) {
  UiTransform& bg = kit::Node(&root, L()["TargetHpBG"]);
  Picture(bg, Paint(palette::kInk, 0.7f));
  screen._MidHp = &Bar(bg, "MidHp", Paint(palette::kGold, 0.8f));
  screen._TopHp = &Bar(bg, "TopHp", Paint(palette::kRed));
  screen._TargetHpBG = &bg.entity();
}

// A cross of four ticks around a dot at the screen centre, where the shot's ray goes.
void Aim(UiTransform& root, ShootingUI& screen) {
  UiTransform& aim = kit::Node(&root, L()["ImageAim"]);
  for (const char* part : {"Dot", "Up", "Down", "Left", "Right"})
    Picture(kit::Node(&aim, L()[std::string("ImageAim/") + part]), Paint(palette::kWhite, 0.95f));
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
  UiTransform& scope = kit::Node(&root, L()["ImageScope"]);
  Picture(scope, Paint(palette::kWhite)).SetSprite(std::make_shared<engine::Sprite>("UI/Shooting/Scope", tex));
  scope.entity().SetActive(false);
  screen._ImageScope = &scope.entity();
  UiTransform& ring = kit::Node(&root, L()["ScopeAmount"]);
  Image& fill = Picture(ring, Paint(palette::kGold, 0.9f));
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
  UiTransform& root = kit::Stretch(nullptr, name);
  engine::Entity* e = &root.entity();
  e->Add<engine::ui::UiGroup>();
  auto* screen = e->Add<ShootingUI>();
  Title(root);
  HitPointCells(root, *screen);
  TargetBar(root, *screen);
  Aim(root, *screen);
  Scope(root, *screen);
  UiTransform& blood = kit::Stretch(&root, "PlayerBlood");
  Image& flash = Picture(blood, Color(1, 1, 1, 0));
  flash.SetSprite(BloodVignette());
  screen->PlayerBloodImage.emplace_back(&flash);
  FeverAndArenaWidgets(root, *screen);
  return e;
}
}  // namespace

void RegisterShootingScreen() {
  engine::Templates::Register(std::string(kPanelFolder) + "/" + GamEnum::NameOf(GamEnum::PanelType::MainUI),
                              BuildShootingScreen);
  RegisterFeverTemplates();
}

}  // namespace content
