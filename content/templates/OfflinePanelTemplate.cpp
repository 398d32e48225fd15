#include "content/templates/OfflinePanelTemplate.h"

#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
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

const kit::Layout& L() { return kit::Layout::Of("OfflinePanel"); }
std::string Row(const std::string& row) { return "OfflinePanel/Card/" + row; }

// A rounded button face of the row, taking the pointer.
UiTransform& Face(UiTransform& card, const std::string& row, unsigned color) {
  UiTransform& t = kit::Node(&card, L()[Row(row)]);
  kit::Fill(t, Hex(color), RoundedRect("ComResources/UI/OfflineRound", 90, 30));
  return t;
}

engine::Entity* BuildOfflinePanel() {
  kit::PanelFrame frame =
      kit::Panel(nullptr, "OfflinePanel", L(), "ComResources/UI/OfflinePanel", kit::Key("OFFLINE INCOME"));
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<OfflinePanel>();
  kit::Label(card, L()[Row("Info")], 38, Hex(kInk), kit::Key("Your guns kept earning while you were away"), false);

  // A soft gold glow behind the coin.
  UiTransform& glow = kit::Node(&card, L()[Row("rotateImage")]);
  kit::Fill(glow, Hex(kWhite), Disc("ComResources/UI/OfflineGlow", 256, 24, Hex(kGold, 0.25f), Hex(kGold, 0.6f)), false)
      .SetHitTestable(false);
  panel->rotateImage = &glow;
  kit::Fill(kit::Node(&card, L()[Row("Coin")]), Hex(kWhite), PictureNamed("ComResources/UI/PanelCoin"), false)
      .SetHitTestable(false);
  panel->text_TotalMoney = &kit::Label(card, L()[Row("text_TotalMoney")], 96, Hex(kGold), kit::Verbatim("0"));

  UiTransform& get = Face(card, "btn_Get", kBlue);
  kit::Fill(kit::Node(&get, L()[Row("btn_Get/Icon")]), Hex(kWhite), PictureNamed("ComResources/UI/PanelDiamond"), false)
      .SetHitTestable(false);
  kit::ButtonCaption(get, L()[Row("btn_Get/Text")],
             kit::Verbatim(std::to_string(OfflinePanel::kDiamondPrice) + "  x" +
                           std::to_string(static_cast<int>(OfflinePanel::kVideoTimes))));
  panel->btn_Get = get.entity().Add<engine::ui::Button>();
  get.entity().SetActive(false);

  UiTransform& collect = Face(card, "btn_Close", kBlue);
  kit::ButtonCaption(collect, L()[Row("btn_Close/Text")], kit::Key("COLLECT"));
  panel->btn_Close = collect.entity().Add<engine::ui::Button>();

  UiTransform& video = Face(card, "btn_Free", kGreen);
  kit::Fill(kit::Node(&video, L()[Row("btn_Free/Mark")]), Hex(kWhite),
            VideoIcon(), false)
      .SetHitTestable(false);
  kit::ButtonCaption(video, L()[Row("btn_Free/Text")],
             kit::Key("VIDEO x" + std::to_string(static_cast<int>(OfflinePanel::kVideoTimes))));
  panel->btn_Free = video.entity().Add<engine::ui::Button>();

  UiTransform& grey = Face(card, "greyBtn", kGrey);
  kit::ButtonCaption(grey, L()[Row("greyBtn/Text")], kit::Key("LOADING VIDEO..."));
  grey.entity().SetActive(false);
  panel->greyBtn = &grey.entity();
  return &frame.root->entity();
}

}  // namespace

void RegisterOfflinePanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/OfflinePanel", BuildOfflinePanel);
}

}  // namespace content
