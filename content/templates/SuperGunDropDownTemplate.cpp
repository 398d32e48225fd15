/*
 * Builds the super-gun picker: a button showing one gun's picture, and a vertical list with an
 * entry for each gun. SuperGunDropDown assembles the nodes from the layout, binds the button's
 * picture to the SelectDropDown, and gives each entry a Button and a SelectDropDownItem. Both the
 * button and the list get their pictures through SuperGunPicture.
 */
#include "content/templates/SuperGunDropDownTemplate.h"

#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PixelArt.h"
#include "content/art/Shapes.h"
#include "content/art/ShootingPictures.h"
#include "content/guns/GunLook.h"
#include "content/kit/UiKit.h"
#include "content/templates/ShotTemplates.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "foundation/SelectDropDown.h"
#include "foundation/SelectDropDownItem.h"

namespace content {

namespace {
using engine::Color;
using engine::ui::UiTransform;

const kit::Layout& L() { return kit::Layout::Of("SuperGunDropDown"); }

std::shared_ptr<engine::Sprite> SuperGunPicture(int index) {
  // The index picks the name, the card and the glow alike: index 2 uses the name
  // "UI/Shooting/SuperGun/2". The button and entry 0 ask for the same name.
  return Registered(SuperGunCardPicture("UI/Shooting/SuperGun/" + std::to_string(index), index, SuperGunGlow(index)));
}

}  // namespace

UiTransform& SuperGunDropDown(UiTransform& root, const kit::Placement& at) {
  UiTransform& button = kit::Tile(root, at, Hex(palette::kPurple), true);
  button.entity().Add<engine::ui::Button>();
  // The chosen gun's picture over the caption; the button's own colour stays.
  UiTransform& icon = kit::Node(&button, L()["Icon"]);
  engine::ui::Image& shown = kit::Fill(icon, Hex(palette::kWhite), SuperGunPicture(0), false);
  // Taps pass through the picture to the button beneath it.
  shown.SetHitTestable(false);
  kit::Label(button, L()["Caption"], 30, Hex(palette::kWhite), kit::Key("SUPER"));
  auto* dropDown = button.entity().Add<SelectDropDown>();
  dropDown->selfImage = &shown;

  // The list: a scroll view above the button, hidden by the drop-down until the button is clicked.
  UiTransform& list = kit::Tile(button, L()["List"], Hex(palette::kShade, 0.85f), true);
  UiTransform& content = kit::Stretch(&list, "Content");
  auto* view = list.entity().Add<engine::ui::ScrollView>();
  view->SetContent(&content);
  view->SetHorizontal(false);
  view->SetMovement(engine::ui::ScrollView::Movement::Clamped);
  // Each index needs its own layout row, from "List/Content/0" up to kSuperGunCount - 1, so
  // raising the count means adding a row.
  for (int i = 0; i < kSuperGunCount; ++i) {
    UiTransform& entry = kit::Node(&content, L()["List/Content/" + std::to_string(i)]);
    kit::Fill(entry, Hex(palette::kWhite), SuperGunPicture(i), false);
    entry.entity().Add<engine::ui::Button>();
    entry.entity().Add<SelectDropDownItem>();
  }
  return button;
}

}  // namespace content
