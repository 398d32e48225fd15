/*
 * Builds the panel that offers free diamonds for a video, and the touch area on another bar that
 * opens it. Registration passes the fill function to RegisterComPanel, which supplies the page;
 * the fill function lays the parts on the page's card and stores in the panel's fields those the
 * panel works with later. The opener knows the panel only by its type and reaches it through
 * PanelManager when pressed.
 */
#include "content/templates/NoDiamondTipsTemplate.h"

#include <algorithm>
#include <memory>
#include <string>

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
#include "foundation/AudioType.h"
#include "foundation/ComAudio.h"
#include "foundation/ComPanelType.h"
#include "foundation/PanelManager.h"
#include "foundation/UIEventListener.h"
#include "panels/NoDiamondTipsPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"NoDiamondTips", "NoDiamondTipsPanel/Card/"};

// The green "+" on the home screen's diamond icon; made when the templates are registered, so it
// is uploaded while the loading screen runs.
std::shared_ptr<engine::Sprite> PlusBadge() {
  const std::string path = "ComResources/UI/DiamondOfferPlus";
  // The lambda captures the local path by reference, so it may run only inside this call.
  return Registered(path, [&] { return Disc(path, 64, 6, Hex(kGreen), Hex(kWhite)); });
}

void FillNoDiamondTipsPanel(const kit::PanelPage<NoDiamondTipsPanel>& frame, NoDiamondTipsPanel& panel) {
  panel.closeBtn = &frame.Close("closeBtn");
  kit::Label(frame.card, kRows["Info"], 38, Hex(kInk), kit::Key("Watch a video to get diamonds"), false);
  kit::Picture(frame.card, kRows["Diamond"], PictureNamed("ComResources/UI/PanelDiamond"));
  // The figure is put together from kDailyCount, so the text follows the panel's constant and
  // needs no edit when the amount changes.
  panel.diamondCount = &kit::Label(frame.card, kRows["diamondCount"], 96, Hex(kCyan),
                                   kit::Verbatim("+" + std::to_string(NoDiamondTipsPanel::kDailyCount)));

  panel.addDiamondBtn = &kit::VideoButton(frame.card, kRows, "addDiamondBtn", kit::Key("FREE"),
                                          RoundedRect("ComResources/UI/NoDiamondRound", 90, 30));
}

}  // namespace

void RegisterNoDiamondTipsTemplate() {
  // Called for its side effect: the sprite gets registered and the returned pointer is dropped.
  PlusBadge();
  RegisterComPanel<NoDiamondTipsPanel>(kRows, "ComResources/UI/NoDiamondTipsPanel", kit::Key("FREE DIAMONDS"),
                                       kit::Upload::WhenShown, FillNoDiamondTipsPanel);
}

void AddDiamondOffer(UiTransform& bar, const kit::Placement& icon, const kit::Placement& figure) {
  // One touch area over the icon and the figure, above both.
  const float left = std::min(icon.position.x - icon.size.x / 2, figure.position.x - figure.size.x / 2);
  // With an icon 80 wide at x 100 and a figure 100 wide at x 200, left is 60 and right is 250, so
  // the area is 190 wide and centred on 155. Both placements need the same anchor, since only the
  // icon's is kept.
  const float right = std::max(icon.position.x + icon.size.x / 2, figure.position.x + figure.size.x / 2);
  kit::Placement at;
  at.name = "DiamondOffer";
  at.anchor = icon.anchor;
  at.position = {(left + right) / 2, icon.position.y};
  at.size = {right - left, std::max(icon.size.y, figure.size.y)};
  UiTransform& area = kit::Tile(bar, at, engine::Color::Clear(), true);
  kit::Placement plus;
  plus.name = "Plus";
  // On the icon's lower right corner, inside the touch area.
  plus.position = {icon.position.x - at.position.x + icon.size.x / 2 - 16, -at.size.y / 2 + 16};
  // The 16s in the position are half of this size and keep the badge's edges on the corner. In the
  // example above x is 100 - 155 + 40 - 16 = -31, so the badge ends at -15, the icon's right edge.
  plus.size = {32, 32};
  UiTransform& badge = kit::Node(&area, plus);
  // The badge takes no touches itself, so a press on it counts for the area beneath.
  kit::Fill(badge, Hex(kWhite), PlusBadge(), false).SetHitTestable(false);
  kit::Caption(badge, 28, Hex(kWhite), kit::Verbatim("+"));
  // Both singletons are looked up at press time and checked apart, so without audio the panel
  // still opens.
  UIEventListener::OnPress(&area.entity(), [] {
    if (ComAudio* audio = ComAudio::Instance()) audio->PlaySound(AudioType::Click);
    if (PanelManager* panels = PanelManager::Instance()) panels->PushPanel(ComPanelType::NoDiamondTipsPanel);
  });
}

}  // namespace content
