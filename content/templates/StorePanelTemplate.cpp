/*
 * Builds the store pop-up: one card with a weapons tab and a privileges tab, each with its own
 * list. RegisterStorePanelTemplate hands FillStorePanel to the shared panel registration; it
 * stores the button and card pictures on the StorePanel, then builds the tabs and the two pages,
 * with WeaponRow and CardRow as the row builders. A row holds its possible states (priced, locked,
 * bought) as separate child nodes, hidden at first, so showing a state means activating a node,
 * not building one.
 */
#include "content/templates/StorePanelTemplate.h"

#include <memory>
#include <string>
#include <tuple>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/ListPageKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/StorePanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"StorePanel", "StorePanel/Card/"};

// The face of a price: its currency's picture and the amount beside it.
void PriceFace(UiTransform& button, const std::string& row, const std::string& name, const std::string& amount,
               std::shared_ptr<engine::Sprite> icon) {
  // `amount` is the last part of the label's row key, not a sum. With `row` ending in "BuyButton",
  // `name` "CoinsImage" and `amount` "BuyMoneyText", the label's key ends in
  // "BuyButton/CoinsImage/BuyMoneyText", so all three must match the layout.
  UiTransform& face = kit::Node(&button, kRows[row + "/" + name]);
  kit::Picture(face, kRows[row + "/" + name + "/Icon"], std::move(icon));
  kit::Label(face, kRows[row + "/" + name + "/" + amount], 44, Hex(kWhite));
  // Faces of different currencies can sit on the same button, so each starts hidden and the one
  // that applies has to be switched on.
  face.entity().SetActive(false);
}

// A locked button's padlock, the carousel's, on the left of its caption.
void Padlock(UiTransform& face, const std::string& row) {
  kit::Picture(face, kRows[row], PictureNamed("ComResources/UI/Lock"), Hex(kViolet));
}

engine::Entity& WeaponRow(UiTransform& list, StorePanel& panel) {
  const std::string r = "WeaponPanel/Content/WeaponItem";
  UiTransform& row = ListPageKit::Row(list, kRows[r]);
  kit::Fill(kit::Node(&row, kRows[r + "/IconBg"]), Hex(kNight), PictureNamed("ComResources/UI/StoreIconBg"))
      .SetHitTestable(false);
  auto& icon = kit::Fill(kit::Node(&row, kRows[r + "/Icon"]), Hex(kWhite), nullptr, false);
  icon.SetHitTestable(false);
  icon.SetPreserveAspect(true);
  // The number is a child of the row, not of this badge, so hiding the badge alone would leave it
  // showing; the discount tile below owns its text and hides with it.
  UiTransform& id = kit::Node(&row, kRows[r + "/IDBg"]);
  kit::Fill(id, Hex(kGold), PictureNamed("ComResources/UI/StoreBadge")).SetHitTestable(false);
  kit::Label(row, kRows[r + "/ID"], 36, Hex(kInk), kit::Words(), false);
  kit::Label(row, kRows[r + "/ItemName"], 44, Hex(kInk), kit::Words(), false);
  UiTransform& discount = kit::Tile(row, kRows[r + "/DiscountBg"], Hex(kRed));
  kit::Label(discount, kRows[r + "/DiscountBg/Text"], 32, Hex(kWhite));
  discount.entity().SetActive(false);
  UiTransform& buy = ListPageKit::Button(row, kRows[r + "/BuyButton"], panel.blueBtnImage);
  // The button carries three faces (free, coins, diamonds), all inactive here: it stays blank
  // until one is activated, and two at once would both be drawn.
  UiTransform& free = kit::Node(&buy, kRows[r + "/BuyButton/FreeImage"]);
  kit::Label(free, kRows[r + "/BuyButton/FreeImage/Text"], 44, Hex(kInk), kit::Words(), false);
  free.entity().SetActive(false);
  PriceFace(buy, r + "/BuyButton", "CoinsImage", "BuyMoneyText", PictureNamed("ComResources/UI/PanelCoin"));
  PriceFace(buy, r + "/BuyButton", "DiamondImage", "BuyDiamondText", PictureNamed("ComResources/UI/PanelDiamond"));
  // The `Unlocked` node holds the locked look: its plate, padlock and caption show and hide
  // together through this one node.
  UiTransform& locked = kit::Node(&row, kRows[r + "/Unlocked"]);
  kit::Fill(locked, Hex(kMist), PictureNamed("ComResources/UI/StoreLocked")).SetHitTestable(false);
  Padlock(locked, r + "/Unlocked/Lock");
  kit::Label(locked, kRows[r + "/Unlocked/Text"], 40, Hex(kInk), kit::Words(), false);
  locked.entity().SetActive(false);
  return row.entity();
}

engine::Entity& CardRow(UiTransform& list, StorePanel& panel) {
  const std::string r = "PrivilegePanel/Content/PrivilegeItem";
  UiTransform& row = ListPageKit::Row(list, kRows[r]);
  auto& icon = kit::Fill(kit::Node(&row, kRows[r + "/Icon"]), Hex(kWhite), nullptr, false);
  icon.SetHitTestable(false);
  icon.SetPreserveAspect(true);
  kit::Label(row, kRows[r + "/ItemName"], 44, Hex(kInk), kit::Words(), false);
  kit::Label(row, kRows[r + "/DescText"], 34, Hex(kViolet), kit::Words(), false);
  // This text, the `CantBuy` plate and the buy button all start hidden, so a fresh row shows just
  // its icon, name and description until one of them is activated.
  kit::Label(row, kRows[r + "/HaveBuyText"], 40, Hex(kGreen)).entity().SetActive(false);
  UiTransform& cant = kit::Node(&row, kRows[r + "/CantBuy"]);
  kit::Fill(cant, Hex(kMist), PictureNamed("ComResources/UI/StoreLocked")).SetHitTestable(false);
  Padlock(cant, r + "/CantBuy/Lock");
  kit::Label(cant, kRows[r + "/CantBuy/HaveBuyText"], 40, Hex(kInk), kit::Words(), false);
  cant.entity().SetActive(false);
  UiTransform& buy = ListPageKit::Button(row, kRows[r + "/BuyButton"], panel.blueBtnImage);
  PriceFace(buy, r + "/BuyButton", "CoinsImage", "BuyMoneyText", PictureNamed("ComResources/UI/PanelCoin"));
  // A card has a single price face, so it is switched on here and the button's own state decides
  // whether it is seen. The name must match the one given to PriceFace above.
  buy.Child("CoinsImage")->entity().SetActive(true);
  buy.entity().SetActive(false);
  return row.entity();
}

void FillStorePanel(const kit::PanelPage<StorePanel>& frame, StorePanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close");
  // The pictures are set before the pages are built because both row builders read `blueBtnImage`
  // for their buy buttons.
  panel.yellowBtnImage = PictureNamed("ComResources/UI/BtnGold");
  panel.grewBtnImage = PictureNamed("ComResources/UI/BtnGrey");
  panel.blueBtnImage = PictureNamed("ComResources/UI/BtnBlue");
  panel.Card1Sprite = PictureNamed("ComResources/UI/StoreIncomeCard");
  panel.Card2Sprite = PictureNamed("ComResources/UI/StoreDiscountCard");
  std::tie(panel.btn_Weapon, panel.btn_Privilege) = ListPageKit::Tabs(
      panel, frame.card, kRows["btn_Weapon"], "Store_Weapons", kRows["btn_Privilege"], "Store_Privileges");

  // The braces bind the panel's page, content and row template, in that order; the pitch is
  // StorePanel's own constant, so both lists are spaced alike.
  ListPageKit::RowsPage<engine::ui::ScrollView>(frame.card, kRows["WeaponPanel"], StorePanel::kRowPitch,
                                                {panel.WeaponPanel, panel.weaponContent, panel.WeaponItem}, true, panel,
                                                WeaponRow);
  ListPageKit::RowsPage<engine::ui::ScrollView>(frame.card, kRows["PrivilegePanel"], StorePanel::kRowPitch,
                                                {panel.PrivilegePanel, panel.privilegeContent, panel.PrivilegeItem},
                                                false, panel, CardRow);
}

}  // namespace

void RegisterStorePanelTemplate() {
  RegisterComPanel<StorePanel>(kRows, "ComResources/UI/StorePanel", kit::Key("UI_Store"), kit::Upload::AtLoading,
                               FillStorePanel);
}

}  // namespace content
