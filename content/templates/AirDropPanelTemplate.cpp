/*
 * Builds the air-drop panel's card: the crate picture, the hint, the gift's text and the two ways
 * to open it, by diamonds or by video. Registration draws the crate first, then hands the fill
 * function to the shared panel builder. The fill stores in the panel the controls it works with
 * later; the crate and the hint are plain decoration and are not kept.
 */
#include "content/templates/AirDropPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/PanelPictures.h"
#include "content/art/Shapes.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/AirDropPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"AirDrop", "AirDropPanel/Card/"};

std::shared_ptr<engine::Sprite> DropPicture() { return Registered(AirDropPicture("ComResources/UI/AirDropCrate")); }
// The diamond button gets the finished picture, while the video buttons get this function itself
// and call it for theirs.
std::shared_ptr<engine::Sprite> Round() { return RoundedRect("ComResources/UI/AirDropRound", 90, 30); }

void FillAirDropPanel(const kit::PanelPage<AirDropPanel>& page, AirDropPanel& panel) {
  panel.btn_Close = &page.Close("btn_Close");
  kit::Picture(page.card, kRows["Drop"], DropPicture());
  kit::Label(page.card, kRows["Info"], 38, Hex(kInk), kit::Key("A gift fell from the sky! Watch a video to open it"),
             false);
  panel.text_Content = &kit::Label(page.card, kRows["text_Content"], 80, Hex(kGold), kit::Words());
  // The caption is made from the panel's own price constant, so a new price needs no change here.
  panel.btn_Get = &kit::DiamondButton(page.card, kRows, "btn_Get",
                                      kit::Verbatim(std::to_string(AirDropPanel::kDiamondPrice)), Hex(kBlue), Round());
  // The pair comes back in the order of the two names passed, video button first and grey one
  // second; keep both orders alike.
  std::tie(panel.btn_Ad, panel.btn_gray) =
      kit::VideoButtons(page.card, kRows, "btn_Ad", kit::Key("OPEN"), "btn_gray", kit::Key("LOADING VIDEO..."), Round);
}

}  // namespace

void RegisterAirDropPanelTemplate() {
  // The result is dropped on purpose: the call is made so that the crate is registered before a
  // fill asks for it.
  DropPicture();
  RegisterComPanel<AirDropPanel>(kRows, "ComResources/UI/AirDropPanel", kit::Key("AIR DROP"), kit::Upload::WhenShown,
                                 FillAirDropPanel);
}

}  // namespace content
