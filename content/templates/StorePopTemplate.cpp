/*
 * Builds the special-offer pop-up, in which one of two presenters offers a card at a price.
 * FillStorePopPanel builds both presenters' pictures and both descriptions up front and stores
 * them on the StorePopPanel, so changing presenter takes a sprite swap and a change of active box,
 * with nothing rebuilt. The name, percentages and price start without text.
 */
#include "content/templates/StorePopTemplate.h"

#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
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
#include "panels/StorePopPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"StorePop", "StorePopPanel/Card/"};

// One presenter's description: what the card does and, under it, its percentage.
engine::Entity* Descript(UiTransform& card, const std::string& name, const kit::Words& text, unsigned color,
                         engine::Ref<engine::ui::Text>& count) {
  // Both presenters' boxes take the one "Descript" row under different names, so they share a
  // place and only one should be active at a time. The box is returned so that text and percentage
  // toggle together, while `count` receives the label to be written.
  UiTransform& box = kit::Node(&card, kRows.As("Descript", name));
  kit::Label(box, kRows.As("Descript/Text", "Text"), 40, Hex(kInk), text, false);
  count = &kit::Label(box, kRows.As("Descript/Count", "Count"), 80, Hex(color), kit::Words());
  return &box.entity();
}

void FillStorePopPanel(const kit::PanelPage<StorePopPanel>& frame, StorePopPanel& panel) {
  panel.closeBtn = &frame.Close("btn_Close");
  panel.engineerPic = PresenterPicture("ComResources/UI/Engineer", 256, Hex(kTeal), Hex(kBlue), true);
  panel.salesmanPic = PresenterPicture("ComResources/UI/Salesman", 256, Hex(kGold), Hex(kIndigo), false);
  auto& person = kit::Fill(kit::Node(&frame.card, kRows["personImage"]), Hex(kWhite), panel.salesmanPic, false);
  person.SetHitTestable(false);
  panel.personImage = &person;
  panel.nameText = &kit::Label(frame.card, kRows["nameText"], 52, Hex(kViolet), kit::Words(), false);
  panel.engineerDescript =
      Descript(frame.card, "engineerDescript", kit::Key("Guns cost less by"), kGreen, panel.engineerAddCountText);
  panel.salesManDescript =
      Descript(frame.card, "salesManDescript", kit::Key("Income grows by"), kGold, panel.salesManAddCountText);
  // The picture set above is the salesman's, so the engineer's box is the one to hide; picture and
  // box must change together.
  panel.engineerDescript->SetActive(false);
  kit::Label(frame.card, kRows["Offer"], 40, Hex(kInk), kit::Key("Yours for"), false);
  UiTransform& get = kit::Node(&frame.card, kRows["getBtn"]);
  const std::string button = "ComResources/UI/StorePopButton";
  // This fill stays open to taps, unlike the presenter's picture, because the Button added below
  // sits on the same node.
  kit::Fill(get, Hex(kGreen), Registered(button, [&] { return RoundedRect(button, 96, 40); }));
  kit::Picture(get, kRows["getBtn/Coin"], PictureNamed("ComResources/UI/PanelCoin"));
  panel.getBtnCoustCount = &kit::Label(get, kRows["getBtn/getBtnCoustCount"], 60, Hex(kWhite), kit::Words());
  panel.getBtn = get.entity().Add<engine::ui::Button>();
}

}  // namespace

void RegisterStorePopTemplate() {
  RegisterComPanel<StorePopPanel>(kRows, "ComResources/UI/StorePopPanel", kit::Key("SPECIAL OFFER"),
                                  kit::Upload::AtLoading, FillStorePopPanel);
}

}  // namespace content
