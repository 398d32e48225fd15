#include "content/templates/BoardTemplates.h"

#include "content/art/GunPictures.h"
#include "content/art/Markers.h"
#include "content/art/RewardIcons.h"
#include "content/kit/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

using engine::ui::UiTransform;

constexpr int kTilePixels = 200;
constexpr float kTileRadius = 28;

// A rounded square with a soft one-pixel edge and a lighter inner rim.
std::shared_ptr<engine::Texture> DrawTile() {
  return std::make_shared<engine::Texture>(kSpaceTilePicture, kTilePixels, kTilePixels, [](engine::Texture& t) {
    const engine::Color fill = kit::Paint(palette::kTileFill, 0.85f);
    const engine::Color rim = kit::Paint(palette::kTileRim, 0.9f);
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

const kit::Layout& Pieces() { return kit::Layout::Of("BoardPieces"); }

engine::Entity* BuildGun() {
  UiTransform& gun = kit::Node(nullptr, Pieces()["Bow1"]);
  gun.entity().SetTag("Draggable");
  engine::ui::Image& picture = kit::Fill(gun, kit::Paint(palette::kWhite));
  picture.SetPreserveAspect(true);
  gun.entity().Add<Droppable>();
  auto* draggable = gun.entity().Add<Draggable>();
  draggable->SetEnabled(false);
  draggable->image_Gun = &picture;
  draggable->dragedImage = &picture;
  // The level label shows once the gun stands on the board.
  draggable->levelText = &kit::Label(gun, Pieces()["Bow1/Level"], 40, kit::Paint(palette::kGold));
  draggable->levelText->entity().SetActive(false);
  draggable->incomeText = &kit::Label(gun, Pieces()["Bow1/Income"], 26);
  return &gun.entity();
}

engine::Entity* BuildSpace() {
  UiTransform& space = kit::Node(nullptr, Pieces()["Space"]);
  space.entity().SetTag("Space");
  kit::Fill(space, kit::Paint(palette::kWhite)).SetSprite(SpaceTileSprite());
  space.entity().Add<DroppableSpace>();
  return &space.entity();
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

ComposeGameController& BuildHomeBoard(UiTransform& canvas) {
  auto* controller = engine::Entity::Create("ComposeGameController")->Add<ComposeGameController>();
  const kit::Layout& home = kit::Layout::Of("HomeScreen");

  // Lower middle of the screen; the board sets its own width by the number of spaces.
  UiTransform& board = kit::Node(&canvas, home["Board"]);
  auto* spaces = board.entity().Add<SpacesManager>();
  spaces->spacePrefab = engine::Templates::Get(kSpaceTemplatePath);

  auto* bows = kit::Stretch(&canvas, "Bows").entity().Add<BowsManager>();

  // The hint's hand points up at the gun it moves: its fingertip is the point it moves.
  UiTransform& hand = kit::Node(&canvas, home["HandGuide"]);
  hand.SetPivot({kFingertipX, kFingertipY});
  kit::Fill(hand, kit::Paint(palette::kWhite)).SetSprite(PointingHand());
  hand.entity().Get<engine::ui::Image>()->SetHitTestable(false);
  bows->handImage = &hand.entity();

  UiTransform& autoButton = kit::Tile(canvas, home["AutoCompose"], kit::Paint(palette::kGreen), true);
  autoButton.entity().Add<engine::ui::Button>();
  kit::Label(autoButton, home["AutoCompose/Label"], 30, kit::Paint(palette::kWhite), kit::Key("AUTO"));
  bows->autoComBtn = &autoButton.entity();
  return *controller;
}

void RegisterBoardTemplates() {
  RegisterGunPictures();
  SpaceTileSprite();
  PointingHand();
  engine::Templates::Register(kGunTemplatePath, BuildGun);
  engine::Templates::Register(kSpaceTemplatePath, BuildSpace);
}

}  // namespace content
