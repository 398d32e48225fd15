/*
 * Builds the panel in which won coins and diamonds appear with their amounts, and adds the landing
 * bursts to an existing canvas. Small helpers make centred nodes, discs, outlined numbers and
 * glows. BuildRewardPanel wires the results to its component, while PlaceRewardEffects wires a
 * game controller instead. The glows, the rewards and the numbers start inactive, so a freshly
 * built panel shows nothing.
 */
#include "content/templates/RewardPanelTemplate.h"

#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "merge/ComposeGameController.h"
#include "panels/RewardPanel.h"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::UiTransform;
using namespace palette;

// The anchor is the middle of the parent, so `pos` is an offset from the centre with y pointing
// up. The parent must carry a UiTransform.
engine::Entity* Node(engine::Entity* parent, const std::string& name, Vector2 pos, Vector2 size) {
  return &kit::Node(&parent->transformAs<UiTransform>(), {name, {0.5f, 0.5f}, pos, size}).entity();
}

// A coin or diamond: a disc in the currency's colour. Never takes the pointer.
engine::Entity* Coin(engine::Entity* parent, const std::string& name, Vector2 pos, float size, unsigned color) {
  engine::Entity* e = Node(parent, name, pos, {size, size});
  auto* image = e->Add<engine::ui::Image>();
  image->SetSprite(Disc("ComResources/UI/RewardDisc" + std::to_string(color), static_cast<int>(size), 4, Hex(color),
                        engine::Color::White()));
  image->SetHitTestable(false);
  return e;
}

engine::ui::Text& Amount(engine::Entity* parent, const std::string& name, Vector2 pos, unsigned color) {
  engine::Entity* e = Node(parent, name, pos, {520, 90});
  auto* label = e->Add<engine::ui::Text>();
  label->SetFontSize(72);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetColor(Hex(color));
  label->SetHitTestable(false);
  auto* outline = e->Add<engine::ui::Outline>();
  outline->SetEffectColor(Hex(kInk, 0.8f));
  outline->SetEffectDistance({3, -3});
  // Hidden with no text set; whoever shows the number must fill it first.
  e->SetActive(false);
  return *label;
}

// Reuses Coin for the disc and its pass-through taps, then makes it half clear and inactive.
engine::Entity* Glow(engine::Entity* parent, const std::string& name, Vector2 pos, float size, unsigned color) {
  engine::Entity* e = Coin(parent, name, pos, size, color);
  e->Get<engine::ui::Image>()->SetColor(engine::Color(1, 1, 1, 0.5f));
  e->SetActive(false);
  return e;
}

// Nothing in it takes the pointer: the panel stays on the stack under later panels and must never
// cover the home screen.
engine::Entity* BuildRewardPanel() {
  engine::Entity* root = &kit::Stretch(nullptr, "RewardPanel").entity();
  auto* panel = root->Add<RewardPanel>();
  panel->PanelGrading = 0;
  panel->particle = Glow(root, "particle", {0, 0}, 300, kGold);
  panel->DiamondEffect = Glow(root, "DiamondEffect", {0, 140}, 260, kCyan);
  panel->CoinEffect = Glow(root, "CoinEffect", {0, -140}, 260, kGold);
  engine::Entity* diamond = Coin(root, "Diamond", {0, 140}, 70, kCyan);
  // The flying rewards are the coin and the diamond of every other screen.
  diamond->Get<engine::ui::Image>()->SetSprite(PictureNamed("ComResources/UI/RewardDiamond"));
  diamond->SetActive(false);
  panel->Diamond = diamond;
  engine::Entity* coins = Coin(root, "Coins", {0, -140}, 70, kGold);
  coins->Get<engine::ui::Image>()->SetSprite(PictureNamed("ComResources/UI/RewardCoin"));
  coins->SetActive(false);
  panel->Coins = coins;
  // Each number stands 80 below its picture: the diamond is at y 140 and its count at 60, the
  // coins at -140 and their count at -220.
  panel->count_Diamond = &Amount(root, "count_Diamond", {0, 60}, kCyan);
  panel->count_Coin = &Amount(root, "count_Coin", {0, -220}, kGold);
  return root;
}

}  // namespace

void RegisterRewardPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/RewardPanel", BuildRewardPanel);
}

void PlaceRewardEffects(UiTransform& canvas, ComposeGameController& controller) {
  engine::Entity* root = &canvas.entity();
  // The icons are looked up by path under the canvas, so the status bar has to exist already. If
  // an icon is not found, the controller's field keeps the value it had.
  if (engine::Transform* coin = canvas.Child("StatusBar/CoinIcon")) controller.coinsImage = &coin->entity();
  if (engine::Transform* diamond = canvas.Child("StatusBar/DiamondIcon")) controller.diamondImage = &diamond->entity();
  // Both bursts start inactive at the canvas centre. They are children of the canvas and not of
  // the icons, so they have to be moved to the landing place before they play.
  controller.DiamondParticle = Glow(root, "DiamondParticle", {0, 0}, 140, kCyan);
  controller.CoinsParticle = Glow(root, "CoinsParticle", {0, 0}, 140, kGold);
}

}  // namespace content
