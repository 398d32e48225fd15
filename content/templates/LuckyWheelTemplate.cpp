/*
 * Builds the lucky wheel panel: the spinning wheel with its sectors, the lamps and rays round it,
 * the spin buttons, and the pop-up that shows the prize. FillWheelPanel fills the card and hands
 * the pieces to two components, the panel and the animator of the decoration, then has ResultPopup
 * build the pop-up beside the card. A sector's index ties everything together: its colour, its
 * place on the wheel, its prize picture and its entry in the panel's list of icons all go by it.
 */
#include "content/templates/LuckyWheelTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/art/Catalogue.h"
#include "content/art/GunPictures.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/RotateWheelAnimator.h"
#include "panels/RotateWheelPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// Two sets of rows because the result pop-up is a sibling of the card, not a part of it.
constexpr kit::Rows kCardRows{"LuckyWheel", "RotateWheelPanel/Card/"};
constexpr kit::Rows kResultRows{"LuckyWheel", "RotateWheelPanel/Result/"};

// Colours by sector index, used for the wheel's face and again for the prize cards, so a prize
// card has the colour of the sector it belongs to.
constexpr std::array<unsigned, RotateWheelPanel::kSectors> kSectorColors = {kGreen, kGold, kBlue, kCyan, kPurple, kRed};

std::shared_ptr<engine::Sprite> WheelFace(int size) {
  return MakePicture(WheelFacePicture("ComResources/UI/WheelFace", size, kSectorColors));
}
std::shared_ptr<engine::Sprite> Rays(int size, int rays) {
  return MakePicture(WheelRaysPicture("ComResources/UI/WheelRays", size, rays));
}

// A button with its caption, which needs a second layout row named after the button's with "/Text"
// added. The entity is returned because the panel keeps its buttons as entities.
engine::Entity* Button(UiTransform& parent, const kit::Rows& rows, const std::string& row, const kit::Words& caption,
                       unsigned color) {
  UiTransform& b = kit::Face(parent, rows[row], Hex(color), RoundedRect("ComResources/UI/WheelButton", 96, 40));
  kit::ButtonCaption(b, rows[row + "/Text"], caption);
  return &b.entity();
}

// A figure of the card with its caption right-aligned on its left.
engine::ui::Text& Captioned(UiTransform& card, const std::string& row, const kit::Words& figure,
                            const std::string& caption) {
  // The figure is returned for the panel to update; the caption, from the row with "Caption"
  // added, is fixed and is not kept.
  engine::ui::Text& text = kit::Label(card, kCardRows[row], 40, Hex(kInk), figure, false);
  kit::Label(card, kCardRows[row + "Caption"], 32, Hex(kIndigo), kit::Key(caption), false)
      .SetAlignment(engine::ui::TextAnchor::MiddleRight);
  return text;
}

// Lamps round the rim, every other place of `places`, starting at place `first`.
engine::Entity* LampSet(UiTransform& card, const std::string& row, int first, int places) {
  UiTransform& set = kit::Node(&card, kCardRows[row]);
  // The ring runs 16 units inside the edge of the set's box: a box 600 wide gives a radius of 284.
  const float radius = kCardRows[row].size.x * 0.5f - 16;
  const auto lamp = Disc("ComResources/UI/WheelLamp", 48, 8, Hex(kGold), Hex(kWhite));
  for (int i = first; i < places; i += 2) {
    // With 24 places the step is 15 degrees. Starting at 0 the lamps stand at 0, 30, 60 and so on
    // to 330; starting at 1 they stand at 15, 45 and on to 345, in the gaps of the first set.
    const float rad = 360.0f / static_cast<float>(places) * static_cast<float>(i) * 3.14159265f / 180.0f;
    // The sets share the one lamp row of deng1 for the lamp's size; the name and position are
    // replaced for each lamp.
    kit::Placement at = kCardRows["deng1/Lamp"];
    at.name = "Lamp" + std::to_string(i);
    at.position = {radius * std::cos(rad), radius * std::sin(rad)};
    kit::Picture(set, at, lamp);
  }
  return &set.entity();
}

engine::ui::Image& BigLamp(UiTransform& card, const std::string& row) {
  auto& image = kit::Fill(kit::Node(&card, kCardRows[row]), Hex(kWhite),
                          Disc("ComResources/UI/WheelBigLamp", 96, 14, Hex(kIce), Hex(kGold)), false);
  image.SetHitTestable(false);
  return image;
}

// Sector i: its prize text on the child itself, its reward text on the child "Text".
void Sectors(UiTransform& wheel) {
  // The sectors' texts are centred at 0.3 of the wheel's width, which is 60% of the way from the
  // hub to the edge.
  const float radius = kCardRows["Wheel"].size.x * 0.3f;
  for (int i = 0; i < RotateWheelPanel::kSectors; ++i) {
    // Sector 0 is at the top and the others follow clockwise: sector 1 at 30 degrees, sector 2 at
    // -30, sector 3 at -90, the bottom. The step of 60 fits six sectors and has to change with
    // their number.
    const float degrees = 90.0f - 60.0f * static_cast<float>(i);
    const float rad = degrees * 3.14159265f / 180.0f;
    kit::Placement at = kCardRows["Wheel/Sector"];
    at.name = std::to_string(i);
    at.position = {radius * std::cos(rad), radius * std::sin(rad)};
    UiTransform& sector = kit::Node(&wheel, at);
    // Turns the text so that its top points away from the hub: sector 0 stays upright, sector 1 is
    // turned by -60 degrees and sector 3 stands on its head.
    sector.SetLocalEulerAngles({0, 0, degrees - 90.0f});
    kit::Caption(sector, 30, Hex(kWhite), kit::Words(), true);
    kit::Label(sector, kCardRows["Wheel/Sector/Text"], 24, Hex(kWhite), kit::Words());
  }
}

// What sector i's prize card shows, in the order of the sectors' rewards: the speed-up, coins,
// guns, diamonds, the income boost and the big coin pile. Each picture: its name, where on the
// card (a fraction of its side from the centre, y up) and its side (a fraction of the card's).
struct Layer {
  std::shared_ptr<engine::Sprite> sprite;
  engine::Vector2 at;
  float side;
};
// The layers come in drawing order, later ones over earlier ones: the arrow of the income boost
// lies over its coin. The default case is the coin pile of the last sector.
std::vector<Layer> Prize(int sector) {
  const auto coin = PictureNamed("ComResources/UI/PanelCoin");
  switch (sector) {
    case 0:
      return {{PictureFor("ComResources/UI/Icon/Speed", 160).sprite, {0, 0}, 0.7f}};
    case 1:
      return {{coin, {0, 0}, 0.64f}};
    case 2:
      return {{GunKindPicture(GunKind::Pistol), {0, 0}, 0.86f}};
    case 3:
      return {{PictureNamed("ComResources/UI/PanelDiamond"), {0, 0}, 0.64f}};
    case 4:
      return {{coin, {-0.08f, -0.06f}, 0.6f}, {RisingArrow(), {0.24f, 0.2f}, 0.4f}};
    default:
      return {{coin, {-0.18f, -0.16f}, 0.5f}, {coin, {0.18f, -0.16f}, 0.5f}, {coin, {0, 0.16f}, 0.5f}};
  }
}

// The prize card of sector i: a card in the sector's colour with the prize drawn on it.
engine::ui::Image& PrizeCardOf(UiTransform& pop, int sector) {
  // The cards of all sectors take the same place in the pop-up and differ in name, so no more than
  // one should be active at a time.
  kit::Placement at = kResultRows["Icon"];
  at.name = "Icon" + std::to_string(sector);
  UiTransform& card = kit::Node(&pop, at);
  auto& face = kit::Fill(card, Hex(kSectorColors[sector]), PrizeCard());
  face.SetHitTestable(false);
  // Fractions are taken of the shorter side, so the prize keeps its shape on a card that is not
  // square. On a card of 200 by 240 the side is 200, and the pile's first coin is 100 wide at
  // (-36, -32).
  const float side = std::min(at.size.x, at.size.y);
  int n = 0;
  for (const Layer& layer : Prize(sector)) {
    kit::Placement place;
    place.name = "Prize" + std::to_string(n++);
    place.position = layer.at * side;
    place.size = engine::Vector2(1, 1) * (side * layer.side);
    kit::FittedPicture(card, place, layer.sprite);
  }
  return face;
}

void ResultPopup(UiTransform& root, RotateWheelPanel& panel) {
  // The pop-up's own row lies outside the prefixes of both row sets, so it is read from the layout
  // by its full path.
  UiTransform& pop = kit::Node(&root, kCardRows.layout()["RotateWheelPanel/Result"]);
  kit::Fill(pop, Hex(kPaper), RoundedRect("ComResources/UI/WheelResult", 128, 48));
  for (int i = 0; i < RotateWheelPanel::kSectors; ++i) {
    engine::ui::Image& icon = PrizeCardOf(pop, i);
    icon.entity().SetActive(false);
    // Added in sector order, so the list's index is the sector's. Each icon is hidden here, until
    // its prize is the one to show.
    panel.rewardIconList.emplace_back(&icon);
  }
  panel.textReward = &kit::Label(pop, kResultRows["textReward"], 56, Hex(kInk), kit::Words(), false);
  panel.btn_GeteReward = Button(pop, kResultRows, "btn_GeteReward", kit::Key("GET"), kGreen);
  panel.btn_CloseReward = &kit::CloseButton(pop, kResultRows["btn_CloseReward"]).entity();
  pop.entity().SetActive(false);
  panel.RewardPanel = &pop.entity();
}

// Fills the card from back to front: rays, rim, wheel, lamps, pointer, then the buttons. Moving a
// block changes what covers what.
void FillWheelPanel(const kit::PanelPage<RotateWheelPanel>& frame, RotateWheelPanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close").entity();
  auto* decoration = frame.entity()->Add<RotateWheelAnimator>();
  UiTransform& rays = kit::Node(&frame.card, kCardRows["Rays"]);
  kit::Fill(rays, Hex(kWhite), Rays(256, 18), false).SetHitTestable(false);
  // The animator's `wheel` is the rays behind the wheel; the wheel with the prizes goes to
  // panel.Wheel below.
  decoration->wheel = &rays;
  UiTransform& rim = kit::Node(&frame.card, kCardRows["Rim"]);
  kit::Fill(rim, Hex(kWhite), Disc("ComResources/UI/WheelRim", 256, 16, Hex(kViolet), Hex(kGold)), false)
      .SetHitTestable(false);
  UiTransform& wheel = kit::Node(&frame.card, kCardRows["Wheel"]);
  kit::Fill(wheel, Hex(kWhite), WheelFace(384), false).SetHitTestable(false);
  Sectors(wheel);
  panel.Wheel = &wheel;
  // The two sets take the even and the odd places of the same 24, so together they close the ring.
  // The animator holds them apart and can light them in turn.
  decoration->deng1 = LampSet(frame.card, "deng1", 0, 24);
  decoration->deng2 = LampSet(frame.card, "deng2", 1, 24);
  decoration->bigDeng1 = &BigLamp(frame.card, "bigDeng1");
  decoration->bigDeng2 = &BigLamp(frame.card, "bigDeng2");
  UiTransform& pointer = kit::Node(&frame.card, kCardRows["Pointer"]);
  kit::Fill(pointer, Hex(kWhite), DownTriangle("ComResources/UI/WheelPointer", 80, 70, Hex(kRed)), false)
      .SetHitTestable(false);
  panel.btn_Get = Button(frame.card, kCardRows, "btn_Get", kit::Key("SPIN  5"), kBlue);
  // A spin costs diamonds.
  kit::Tile(panel.btn_Get->transformAs<UiTransform>(), kCardRows["btn_Get/DiamondIcon"], Hex(kWhite));
  panel.btn_Free = Button(frame.card, kCardRows, "btn_Free", kit::Key("VIDEO"), kWhite);
  // A video spin wears the one film camera every video button wears.
  kit::Picture(panel.btn_Free->transformAs<UiTransform>(), kCardRows["btn_Free/Mark"], VideoIcon());
  // The two faces of the video button, kept by the panel under separate picture names. The button
  // is made with a white tint so that the picture's own colour shows.
  panel.Orange = RoundedRect("ComResources/UI/WheelVideoOrange", 96, 40, Hex(kGold));
  panel.Gray = RoundedRect("ComResources/UI/WheelVideoGray", 96, 40, Hex(kGrey));
  panel.btn_Free->Get<engine::ui::Image>()->SetSprite(panel.Orange);
  // The child "Text" is the caption Button has just made, so this must follow the call that builds
  // btn_Free.
  decoration->free = panel.btn_Free->transform().Child("Text");
  panel.btn_FreeGray = Button(frame.card, kCardRows, "btn_FreeGray", kit::Key("WAIT"), kGrey);
  // The grey WAIT button starts hidden, with the video button showing.
  panel.btn_FreeGray->SetActive(false);
  panel.lastTimes = &Captioned(frame.card, "lastTimes", kit::Verbatim("[3/3]"), "Video spins");
  panel.lastTime = &Captioned(frame.card, "lastTime", kit::Verbatim("08:00:00"), "Refill in");
  // Built last and under the root instead of the card, so that it comes over everything on the
  // card.
  ResultPopup(*frame.frame.root, panel);
}

}  // namespace

void RegisterLuckyWheelTemplate() {
  // The prize cards' pictures, registered at start so the loading screen uploads them.
  PrizeCard();
  // The returned layers are dropped: the calls are made for the pictures they register.
  for (int i = 0; i < RotateWheelPanel::kSectors; ++i) Prize(i);
  RegisterComPanel<RotateWheelPanel>(kCardRows, "ComResources/UI/WheelPanel", kit::Key("LUCKY WHEEL"),
                                     kit::Upload::WhenShown, FillWheelPanel);
}

}  // namespace content
