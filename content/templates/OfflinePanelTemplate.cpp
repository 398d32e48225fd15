/*
 * Builds the panel that pays out the income earned while the player was away. The fill function
 * puts the parts on the page's card from top to bottom and hands the panel the glow, the amount
 * and the buttons through its fields. The captions take their price and multiplier from
 * OfflinePanel's own constants, so what the buttons say stays in step with those values.
 */
#include "content/templates/OfflinePanelTemplate.h"

#include <string>
#include <tuple>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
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
#include "panels/OfflinePanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"OfflinePanel", "OfflinePanel/Card/"};

// Called directly for two of the buttons and passed as a function to VideoButtons, so all the
// buttons here name the same sprite.
std::shared_ptr<engine::Sprite> Round() { return RoundedRect("ComResources/UI/OfflineRound", 90, 30); }

void FillOfflinePanel(const kit::PanelPage<OfflinePanel>& page, OfflinePanel& panel) {
  kit::Label(page.card, kRows["Info"], 38, Hex(kInk), kit::Key("Your guns kept earning while you were away"), false);

  // A soft gold glow behind the coin.
  panel.rotateImage = kit::Picture(page.card, kRows["rotateImage"],
                                   Disc("ComResources/UI/OfflineGlow", 256, 24, Hex(kGold, 0.25f), Hex(kGold, 0.6f)))
                          .uiTransform();
  // Made after the glow, and that order puts the coin in front of it.
  kit::Picture(page.card, kRows["Coin"], PictureNamed("ComResources/UI/PanelCoin"));
  // The zero is only a starting text; the panel reaches the label through this field to show the
  // real amount.
  panel.text_TotalMoney = &kit::Label(page.card, kRows["text_TotalMoney"], 96, Hex(kGold), kit::Verbatim("0"));

  // The cast drops any fraction: a factor of 3.0 gives "3", where to_string on a floating value
  // would give "3.000000".
  const std::string times = std::to_string(static_cast<int>(OfflinePanel::kVideoTimes));
  panel.btn_Get = &kit::DiamondButton(page.card, kRows, "btn_Get",
                                      kit::Verbatim(std::to_string(OfflinePanel::kDiamondPrice) + "  x" + times),
                                      Hex(kBlue), Round());
  // The diamond button is built complete but starts switched off, so it stays out of sight until
  // something activates it.
  panel.btn_Get->entity().SetActive(false);
  panel.btn_Close = &kit::FaceButton(page.card, kRows["btn_Close"], kRows["btn_Close/Text"], kit::Key("COLLECT"),
                                     Hex(kBlue), Round());
  // The pair is unpacked by position: the first button goes to btn_Free, the second to greyBtn.
  // Keep the two names in the call in the same order as the fields in the tie.
  std::tie(panel.btn_Free, panel.greyBtn) = kit::VideoButtons(page.card, kRows, "btn_Free", kit::Key("VIDEO x" + times),
                                                              "greyBtn", kit::Key("LOADING VIDEO..."), Round);
}

}  // namespace

void RegisterOfflinePanelTemplate() {
  RegisterComPanel<OfflinePanel>(kRows, "ComResources/UI/OfflinePanel", kit::Key("OFFLINE INCOME"),
                                 kit::Upload::WhenShown, FillOfflinePanel);
}

}  // namespace content
