#include "content/templates/TimePropPanelTemplate.h"

#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/ListPageKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"
#include "panels/TimePropPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

const kit::Layout& L() { return kit::Layout::Of("TimeProp"); }
const kit::Placement& At(const std::string& row) { return L()["TimePropPanel/Card/" + row]; }

kit::Placement Named(const std::string& row, const std::string& name) {
  kit::Placement at = At(row);
  at.name = name;
  return at;
}

void Picture(UiTransform& parent, const kit::Placement& at, std::shared_ptr<engine::Sprite> sprite) {
  auto& image = kit::Fill(kit::Node(&parent, at), Hex(kWhite), std::move(sprite), false);
  image.SetHitTestable(false);
  image.SetPreserveAspect(true);
}

// One item: its picture, name and description, the coins it pays and the diamond price.
void PropRow(UiTransform& pool, int index) {
  const std::string r = "PorpPool/Prop";
  kit::Placement at = Named(r, "Prop" + std::to_string(index + 1));
  at.position.y -= static_cast<float>(index) * At(r).size.y * 1.1f;
  UiTransform& row = kit::Node(&pool, at);
  kit::Fill(row, Hex(kWhite), PictureNamed("ComResources/UI/ListRow")).SetHitTestable(false);
  Picture(row, At(r + "/Clock"), PictureNamed("ComResources/UI/TimePropCoins"));
  kit::Label(row, At(r + "/ItemName"), 48, Hex(kInk), kit::Words(), false);
  kit::Label(row, At(r + "/ItemDesc"), 34, Hex(kViolet), kit::Words(), false);
  UiTransform& money = kit::Node(&row, At(r + "/MoneyIcon"));
  Picture(money, At(r + "/MoneyIcon/Icon"), PictureNamed("ComResources/UI/PanelCoin"));
  kit::Label(money, At(r + "/MoneyIcon/Text"), 44, Hex(kViolet), kit::Words(), false);
  UiTransform& buy =
      ListPageKit::Button(row, At(r + "/BuyButton"), PictureNamed("ComResources/UI/BtnBlue"));
  Picture(buy, At(r + "/BuyButton/Icon"), PictureNamed("ComResources/UI/PanelDiamond"));
  kit::ButtonCaption(buy, At(r + "/BuyButton/Text"));
}

constexpr const char* kFrame = "ComResources/UI/TimePropPanel";

engine::Entity* BuildTimePropPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "TimePropPanel", L(), kFrame);
  kit::RegisterPictures(frame);
  kit::Localise(*frame.title, "UI_TimeProp");
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<TimePropPanel>();
  panel->btn_Close = &ListPageKit::CloseButton(card, At("btn_Close"));
  ListPageKit::Caption(card, At("Hint"), 38, Hex(kInk), "TimeProp_Hint", false);
  UiTransform& pool = kit::Node(&card, At("PorpPool"));
  for (int i = 0; i < TimePropPanel::kRows; ++i) PropRow(pool, i);
  panel->PorpPool = &pool.entity();
  return &frame.root->entity();
}

}  // namespace

void RegisterTimePropPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/TimePropPanel", BuildTimePropPanel);
}

}  // namespace content
