#include "content/templates/StorePanelTemplate.h"

#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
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

const kit::Layout& L() { return kit::Layout::Of("StorePanel"); }
const kit::Placement& At(const std::string& row) { return L()["StorePanel/Card/" + row]; }

// The face of a price: its currency's picture and the amount beside it.
void PriceFace(UiTransform& button, const std::string& row, const std::string& name, const std::string& amount,
               std::shared_ptr<engine::Sprite> icon) {
  UiTransform& face = kit::Node(&button, At(row + "/" + name));
  kit::Fill(kit::Node(&face, At(row + "/" + name + "/Icon")), Hex(kWhite), std::move(icon), false)
      .SetHitTestable(false);
  kit::Label(face, At(row + "/" + name + "/" + amount), 44, Hex(kWhite));
  face.entity().SetActive(false);
}

// A locked button's padlock, the carousel's, on the left of its caption.
void Padlock(UiTransform& face, const std::string& row) {
  kit::Fill(kit::Node(&face, At(row)), Hex(kViolet), PictureNamed("ComResources/UI/Lock"), false)
      .SetHitTestable(false);
}

void WeaponRow(UiTransform& list, StorePanel& panel) {
  const std::string r = "WeaponPanel/Content/WeaponItem";
  UiTransform& row = ListPageKit::Row(list, At(r));
  kit::Fill(kit::Node(&row, At(r + "/IconBg")), Hex(kNight), PictureNamed("ComResources/UI/StoreIconBg"))
      .SetHitTestable(false);
  auto& icon = kit::Fill(kit::Node(&row, At(r + "/Icon")), Hex(kWhite), nullptr, false);
  icon.SetHitTestable(false);
  icon.SetPreserveAspect(true);
  UiTransform& id = kit::Node(&row, At(r + "/IDBg"));
  kit::Fill(id, Hex(kGold), PictureNamed("ComResources/UI/StoreBadge")).SetHitTestable(false);
  kit::Label(row, At(r + "/ID"), 36, Hex(kInk), kit::Words(), false);
  kit::Label(row, At(r + "/ItemName"), 44, Hex(kInk), kit::Words(), false);
  UiTransform& discount = kit::Tile(row, At(r + "/DiscountBg"), Hex(kRed));
  kit::Label(discount, At(r + "/DiscountBg/Text"), 32, Hex(kWhite));
  discount.entity().SetActive(false);
  UiTransform& buy = ListPageKit::Button(row, At(r + "/BuyButton"), panel.blueBtnImage);
  UiTransform& free = kit::Node(&buy, At(r + "/BuyButton/FreeImage"));
  kit::Label(free, At(r + "/BuyButton/FreeImage/Text"), 44, Hex(kInk), kit::Words(), false);
  free.entity().SetActive(false);
  PriceFace(buy, r + "/BuyButton", "CoinsImage", "BuyMoneyText", PictureNamed("ComResources/UI/PanelCoin"));
  PriceFace(buy, r + "/BuyButton", "DiamondImage", "BuyDiamondText", PictureNamed("ComResources/UI/PanelDiamond"));
  UiTransform& locked = kit::Node(&row, At(r + "/Unlocked"));
  kit::Fill(locked, Hex(kMist), PictureNamed("ComResources/UI/StoreLocked")).SetHitTestable(false);
  Padlock(locked, r + "/Unlocked/Lock");
  kit::Label(locked, At(r + "/Unlocked/Text"), 40, Hex(kInk), kit::Words(), false);
  locked.entity().SetActive(false);
  row.entity().SetActive(false);
  panel.WeaponItem = &row.entity();
}

void CardRow(UiTransform& list, StorePanel& panel) {
  const std::string r = "PrivilegePanel/Content/PrivilegeItem";
  UiTransform& row = ListPageKit::Row(list, At(r));
  auto& icon = kit::Fill(kit::Node(&row, At(r + "/Icon")), Hex(kWhite), nullptr, false);
  icon.SetHitTestable(false);
  icon.SetPreserveAspect(true);
  kit::Label(row, At(r + "/ItemName"), 44, Hex(kInk), kit::Words(), false);
  kit::Label(row, At(r + "/DescText"), 34, Hex(kViolet), kit::Words(), false);
  kit::Label(row, At(r + "/HaveBuyText"), 40, Hex(kGreen)).entity().SetActive(false);
  UiTransform& cant = kit::Node(&row, At(r + "/CantBuy"));
  kit::Fill(cant, Hex(kMist), PictureNamed("ComResources/UI/StoreLocked")).SetHitTestable(false);
  Padlock(cant, r + "/CantBuy/Lock");
  kit::Label(cant, At(r + "/CantBuy/HaveBuyText"), 40, Hex(kInk), kit::Words(), false);
  cant.entity().SetActive(false);
  UiTransform& buy = ListPageKit::Button(row, At(r + "/BuyButton"), panel.blueBtnImage);
  PriceFace(buy, r + "/BuyButton", "CoinsImage", "BuyMoneyText", PictureNamed("ComResources/UI/PanelCoin"));
  buy.Child("CoinsImage")->entity().SetActive(true);
  buy.entity().SetActive(false);
  row.entity().SetActive(false);
  panel.PrivilegeItem = &row.entity();
}

constexpr const char* kFrame = "ComResources/UI/StorePanel";

// The store's pictures (start pictures of the catalogue).
struct Pictures {
  std::shared_ptr<engine::Sprite> tabOn, tabOff, gold, grey, blue, income, discount, coin, diamond;
};
Pictures StorePictures() {
  return {PictureNamed("ComResources/UI/TabOn"),
          PictureNamed("ComResources/UI/TabOff"),
          PictureNamed("ComResources/UI/BtnGold"),
          PictureNamed("ComResources/UI/BtnGrey"),
          PictureNamed("ComResources/UI/BtnBlue"),
          PictureNamed("ComResources/UI/StoreIncomeCard"),
          PictureNamed("ComResources/UI/StoreDiscountCard"),
          PictureNamed("ComResources/UI/PanelCoin"),
          PictureNamed("ComResources/UI/PanelDiamond")};
}

engine::Entity* BuildStorePanel() {
  const Pictures pictures = StorePictures();
  kit::PanelFrame frame = kit::Panel(nullptr, "StorePanel", L(), kFrame);
  kit::RegisterPictures(frame);
  kit::Localise(*frame.title, "UI_Store");
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<StorePanel>();
  panel->btn_Close = &ListPageKit::CloseButton(card, At("btn_Close"));
  panel->yellowImage = pictures.tabOn;
  panel->grewImage = pictures.tabOff;
  panel->yellowBtnImage = pictures.gold;
  panel->grewBtnImage = pictures.grey;
  panel->blueBtnImage = pictures.blue;
  panel->Card1Sprite = pictures.income;
  panel->Card2Sprite = pictures.discount;
  panel->btn_Weapon = &ListPageKit::Tab(card, At("btn_Weapon"), panel->yellowImage, "Store_Weapons");
  panel->btn_Privilege = &ListPageKit::Tab(card, At("btn_Privilege"), panel->grewImage, "Store_Privileges");

  ListPageKit::Page weapons =
      ListPageKit::ScrollPage<engine::ui::ScrollView>(card, At("WeaponPanel"), StorePanel::kRowPitch);
  WeaponRow(*weapons.list, *panel);
  weapons.window->rowTemplate = panel->WeaponItem;
  panel->WeaponPanel = &weapons.page->entity();
  panel->weaponContent = weapons.list;

  ListPageKit::Page cards =
      ListPageKit::ScrollPage<engine::ui::ScrollView>(card, At("PrivilegePanel"), StorePanel::kRowPitch);
  CardRow(*cards.list, *panel);
  cards.window->rowTemplate = panel->PrivilegeItem;
  panel->PrivilegePanel = &cards.page->entity();
  panel->privilegeContent = cards.list;
  cards.page->entity().SetActive(false);
  return &frame.root->entity();
}

}  // namespace

void RegisterStorePanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/StorePanel", BuildStorePanel);
}

}  // namespace content
