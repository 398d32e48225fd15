#include "content/templates/BoardTemplates.h"

#include "content/art/GunPictures.h"
#include "content/art/Markers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/Draggable.h"
#include "merge/Droppable.h"
#include "merge/DroppableSpace.h"
#include "merge/SpacesManager.h"

namespace content {
namespace {

constexpr int kTilePixels = 200;
constexpr float kTileRadius = 28;

// A rounded square with a soft one-pixel edge and a lighter inner rim.
std::shared_ptr<engine::Texture> DrawTile() {
  return std::make_shared<engine::Texture>(kSpaceTilePicture, kTilePixels, kTilePixels, [](engine::Texture& t) {
    const engine::Color fill = engine::Color::FromHex(0x2C2A66, 0.85f);
    const engine::Color rim = engine::Color::FromHex(0x6E62C8, 0.9f);
    const float half = kTilePixels * 0.5f;
    for (int y = 0; y < kTilePixels; ++y)
      for (int x = 0; x < kTilePixels; ++x) {
        // Distance outside the rounded rectangle (negative inside).
        float px = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - kTileRadius);
        float py = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - kTileRadius);
        float outside =
            std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f) - kTileRadius;
        if (outside > 0.5f) continue;
        engine::Color c = outside > -6 ? rim : fill;
        c.a *= std::clamp(0.5f - outside, 0.0f, 1.0f);
        t.SetPixel(x, y, c);
      }
  });
}

engine::ui::Text& Label(engine::Entity* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                        int fontSize, engine::ui::TextAnchor anchor, const engine::Color& color) {
  engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &parent->transform());
  auto& rt = e->transformAs<engine::ui::UiTransform>();
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(pos);
  auto* text = e->Add<engine::ui::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(anchor);
  text->SetColor(color);
  text->SetBestFit(true);
  text->SetMinSize(fontSize / 2);
  text->SetHitTestable(false);
  auto* outline = e->Add<engine::ui::Outline>();
  outline->SetEffectColor(engine::Color::FromHex(0x222222));
  outline->SetEffectDistance({2, -2});
  return *text;
}

engine::Entity* BuildGun() {
  engine::Entity* gun = engine::Entity::CreateWith<engine::ui::UiTransform>("Bow1");
  gun->SetTag("Draggable");
  gun->transformAs<engine::ui::UiTransform>().SetSizeDelta({180, 180});
  auto* image = gun->Add<engine::ui::Image>();
  image->SetPreserveAspect(true);
  gun->Add<Droppable>();
  gun->Add<Draggable>()->SetEnabled(false);
  // The level label shows once the gun stands on the board.
  Label(gun, "Level", {-58, 62}, {64, 52}, 40, engine::ui::TextAnchor::MiddleCenter, engine::Color::FromHex(0xFFC200))
      .entity()
      .SetActive(false);
  Label(gun, "Income", {0, -74}, {176, 36}, 26, engine::ui::TextAnchor::MiddleCenter, engine::Color::White());
  return gun;
}

engine::Entity* BuildSpace() {
  engine::Entity* space = engine::Entity::CreateWith<engine::ui::UiTransform>("Space");
  space->SetTag("Space");
  space->transformAs<engine::ui::UiTransform>().SetSizeDelta({200, 200});
  space->Add<engine::ui::Image>()->SetSprite(SpaceTileSprite());
  space->Add<DroppableSpace>();
  return space;
}

}  // namespace

std::shared_ptr<engine::Sprite> SpaceTileSprite() {
  if (auto known = engine::SpriteRegistry::Get(kSpaceTilePicture)) return known;
  auto texture = DrawTile();
  auto sprite = std::make_shared<engine::Sprite>(kSpaceTilePicture, texture);
  sprite->SetBorder({kTileRadius, kTileRadius, kTileRadius, kTileRadius});
  engine::TextureRegistry::Register(kSpaceTilePicture, texture);
  engine::SpriteRegistry::Register(kSpaceTilePicture, sprite);
  return sprite;
}

ComposeGameController& BuildHomeBoard(engine::ui::UiTransform& canvas) {
  auto* controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();

  // Lower middle of the screen; the board sets its own width by the number of spaces.
  engine::Entity* board = engine::Entity::CreateWith<engine::ui::UiTransform>("Board", &canvas);
  auto& boardRect = board->transformAs<engine::ui::UiTransform>();
  boardRect.SetSizeDelta({650, 680});
  boardRect.SetAnchoredPosition({0, -340});
  auto* spaces = board->Add<SpacesManager>();
  spaces->spacePrefab = engine::Templates::Get(kSpaceTemplatePath);

  engine::Entity* layer = engine::Entity::CreateWith<engine::ui::UiTransform>("Bows", &canvas);
  layer->transformAs<engine::ui::UiTransform>().SetAnchors({0, 0}, {1, 1});
  layer->transformAs<engine::ui::UiTransform>().SetSizeDelta({0, 0});
  auto* bows = layer->Add<BowsManager>();

  engine::Entity* hand = engine::Entity::CreateWith<engine::ui::UiTransform>("HandGuide", &canvas);
  hand->transformAs<engine::ui::UiTransform>().SetSizeDelta({90, 90});
  auto* handImage = hand->Add<engine::ui::Image>();
  handImage->SetSprite(Disc("ComResources/UI/HandGuide", 90, 8, Hex(0xFFC200, 0.85f), engine::Color::White()));
  handImage->SetHitTestable(false);
  bows->handImage = hand;

  engine::Entity* autoButton = engine::Entity::CreateWith<engine::ui::UiTransform>("AutoCompose", &canvas);
  auto& autoRect = autoButton->transformAs<engine::ui::UiTransform>();
  autoRect.SetSizeDelta({160, 90});
  autoRect.SetAnchoredPosition({420, -820});
  autoButton->Add<engine::ui::Image>()->SetColor(engine::Color::FromHex(0x35C959));
  autoButton->Add<engine::ui::Button>();
  Label(autoButton, "Label", {0, 0}, {150, 80}, 30, engine::ui::TextAnchor::MiddleCenter, engine::Color::White())
      .SetText("AUTO");
  bows->autoComBtn = autoButton;
  return *controller;
}

void RegisterBoardTemplates() {
  RegisterGunPictures();
  SpaceTileSprite();
  engine::Templates::Register(kGunTemplatePath, BuildGun);
  engine::Templates::Register(kSpaceTemplatePath, BuildSpace);
}

}  // namespace content
