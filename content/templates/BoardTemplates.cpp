/*
 * Builds the merge board: the gun and space templates, and the home screen's objects that use
 * them. RegisterBoardTemplates has to run before BuildHomeBoard, which looks up the space template
 * by path and hands it to the spaces manager. The canvas children are made in drawing order, with
 * the spaces lowest, then the guns, the hint hand and the auto-merge button.
 */
#include "content/templates/BoardTemplates.h"

#include "content/art/Catalogue.h"
#include "content/art/GunPictures.h"
#include "content/art/Markers.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/kit/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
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

constexpr const char* kSpaceTilePicture = "ComResources/UI/SpaceTile";

// Rows for the two templates only; BuildHomeBoard reads its own from "HomeScreen".
const kit::Layout& Pieces() { return kit::Layout::Of("BoardPieces"); }

engine::Entity* BuildGun() {
  UiTransform& gun = kit::Node(nullptr, Pieces()["Bow1"]);
  gun.entity().SetTag("Draggable");
  engine::ui::Image& picture = kit::Fill(gun, Hex(palette::kWhite));
  picture.SetPreserveAspect(true);
  gun.entity().Add<Droppable>();
  auto* draggable = gun.entity().Add<Draggable>();
  // A new gun starts with dragging switched off, and it stays so until other code enables the
  // component.
  draggable->SetEnabled(false);
  draggable->image_Gun = &picture;
  // Both fields point to the one picture, so a sprite or colour set through either shows in both.
  draggable->dragedImage = &picture;
  // The level label shows once the gun stands on the board.
  draggable->levelText = &kit::Label(gun, Pieces()["Bow1/Level"], 40, Hex(palette::kGold));
  draggable->levelText->entity().SetActive(false);
  draggable->incomeText = &kit::Label(gun, Pieces()["Bow1/Income"], 26);
  return &gun.entity();
}

engine::Entity* BuildSpace() {
  UiTransform& space = kit::Node(nullptr, Pieces()["Space"]);
  space.entity().SetTag("Space");
  kit::Fill(space, Hex(palette::kWhite)).SetSprite(SpaceTileSprite());
  space.entity().Add<DroppableSpace>();
  return &space.entity();
}

}  // namespace

std::shared_ptr<engine::Sprite> SpaceTileSprite() { return Registered(SpaceTilePicture(kSpaceTilePicture)); }

ComposeGameController& BuildHomeBoard(UiTransform& canvas) {
  // The controller lives on an entity of its own, outside the canvas.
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
  kit::Fill(hand, Hex(palette::kWhite)).SetSprite(PointingHand());
  // The hand lies over the gun it points at, so it must let touches through or the gun could not
  // be picked up.
  hand.entity().Get<engine::ui::Image>()->SetHitTestable(false);
  bows->handImage = &hand.entity();

  UiTransform& autoButton = kit::Tile(canvas, home["AutoCompose"], Hex(palette::kGreen), true);
  autoButton.entity().Add<engine::ui::Button>();
  kit::Label(autoButton, home["AutoCompose/Label"], 30, Hex(palette::kWhite), kit::Key("AUTO"));
  // The manager gets the entity, not the Button, so hiding it takes the label away too.
  bows->autoComBtn = &autoButton.entity();
  return *controller;
}

void RegisterBoardTemplates() {
  RegisterStartPictures();  // the board finds its guns' pictures by path
  // The results of these two calls are dropped; they are made early so that the pictures are ready
  // before a board asks for them.
  SpaceTileSprite();
  PointingHand();
  engine::Templates::Register(kGunTemplatePath, BuildGun);
  engine::Templates::Register(kSpaceTemplatePath, BuildSpace);
}

}  // namespace content
