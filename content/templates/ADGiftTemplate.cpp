/*
 * Builds the contents of the daily gift panel. Registration hands a fill function to the shared
 * panel builder, which supplies the framed page and the panel component. The fill adds the hint
 * and the grid to the card, puts a single row in the grid for the list to copy, and points the
 * panel's fields at what it made. Nodes are placed by looking their paths up in one layout table,
 * so a path changed here has to change there too.
 */
#include "content/templates/ADGiftTemplate.h"

#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/RewardIcons.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/ADGiftPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"ADGift", "ADGiftPanel/Card/"};
constexpr kit::GridShape kGiftGrid{3, 30, 40};

// One rounded picture serves the row, its badge, both buttons and the cover; only tint, alpha and
// touch differ. Touch is on for just the video button and the cover.
engine::ui::Image& Rounded(UiTransform& t, unsigned color, float alpha, bool touch) {
  auto& image = kit::Fill(t, Hex(color, alpha), RoundedRect("ComResources/UI/GiftRound", 96, 28));
  image.SetHitTestable(touch);
  return image;
}

// The row the list copies: the day's number, the reward's picture and amount, the video button
// with its grey copy, the red point of the claimable row and the cover of the others.
void RowTemplate(UiTransform& grid) {
  UiTransform& row = kit::Node(&grid, kRows["_Grid/Row"]);
  Rounded(row, kCard, 1, false);
  UiTransform& index = kit::Node(&row, kRows["_Grid/Row/Index"]);
  Rounded(index, kGold, 1, false);
  kit::Label(index, kRows["_Grid/Row/Index/Text"], 44, Hex(kWhite), kit::Verbatim("1"));
  // No sprite yet. The tint is white so that a reward picture set later keeps its own colours, and
  // the aspect is preserved because its shape need not match the node's.
  auto& picture = kit::Fill(kit::Node(&row, kRows["_Grid/Row/RewardImage"]), Hex(kWhite), nullptr, false);
  picture.SetHitTestable(false);
  picture.SetPreserveAspect(true);
  kit::Label(row, kRows["_Grid/Row/RewardCount"], 44, Hex(kGold), kit::Verbatim("x1"));
  UiTransform& video = kit::Node(&row, kRows["_Grid/Row/ADBtn"]);
  Rounded(video, kGreen, 1, true);
  video.entity().Add<engine::ui::Button>();
  kit::Picture(video, kRows["_Grid/Row/ADBtn/Play"], VideoIcon());
  kit::ButtonCaption(video, kRows["_Grid/Row/ADBtn/Text"], kit::Key("GET"));
  UiTransform& grey = kit::Node(&row, kRows["_Grid/Row/AdButtonGrey"]);
  Rounded(grey, kGrey, 1, false);
  kit::ButtonCaption(grey, kRows["_Grid/Row/AdButtonGrey/Text"]);
  // Grey copy, red point and cover all start switched off, so a fresh copy of the row shows the
  // green button until its state is set.
  grey.entity().SetActive(false);
  auto& point = kit::Fill(kit::Node(&row, kRows["_Grid/Row/RedPoint"]), Hex(kWhite),
                          Disc("ComResources/UI/GiftRedPoint", 64, 6, Hex(kRed), Hex(kWhite)), false);
  point.SetHitTestable(false);
  point.entity().SetActive(false);
  // The cover takes the taps of the row under it: only the claimable row's button can be pressed.
  UiTransform& cover = kit::Stretch(&row, "ADGray");
  // Touch is on although the cover has no button of its own: that is what lets it swallow the
  // taps.
  Rounded(cover, kBlack, kDim, true);
  kit::ButtonCaption(cover, kRows["_Grid/Row/ADGray/Text"]);
  cover.entity().SetActive(false);
}

void FillADGiftPanel(const kit::PanelPage<ADGiftPanel>& frame, ADGiftPanel& panel) {
  // The title that the shared frame made, "FREE" at first, doubles as the panel's own text field,
  // so no second label is built.
  panel._freeText = frame.frame.title;
  panel.btn_Close = &kit::CloseButton(frame.card, kRows["btn_Close"]).entity();
  kit::Label(frame.card, kRows["Hint"], 38, Hex(kInk), kit::Key("Watch a video for each gift, one after the other"),
             false);
  UiTransform& grid = kit::Node(&frame.card, kRows["_Grid"]);
  // The cell size comes from the row's own layout entry, so resizing the row there resizes the
  // cells with it.
  kit::Grid(grid, kRows["_Grid/Row"].size, kGiftGrid);
  RowTemplate(grid);
  panel._Grid = &grid;
  panel._SpriteGold = PictureNamed("ComResources/UI/PanelCoin");
  panel._SpriteDiamond = PictureNamed("ComResources/UI/PanelDiamond");
}

}  // namespace

void RegisterADGiftTemplate() {
  RegisterComPanel<ADGiftPanel>(kRows, "ComResources/UI/GiftPanel", kit::Key("FREE"), kit::Upload::WhenShown,
                                FillADGiftPanel);
}

}  // namespace content
