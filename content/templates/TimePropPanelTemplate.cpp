/*
 * Builds the time-item panel and registers it as a common panel. Registration hands over a fill
 * function, which adds the close button, the hint and a pool of identical rows to the card, then
 * stores the close button and the pool in the panel component. The rows get their pictures here,
 * but their labels are created with empty words.
 */
#include "content/templates/TimePropPanelTemplate.h"

#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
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

constexpr kit::Rows kRows{"TimeProp", "TimePropPanel/Card/"};

// One item: its picture, name and description, the coins it pays and the diamond price.
void PropRow(UiTransform& pool, int index) {
  // Every item reads the same layout rows under this one path; only the entity's name and its
  // height on the card differ.
  const std::string r = "PorpPool/Prop";
  // Names count from 1 while the index counts from 0, so index 0 becomes "Prop1".
  kit::Placement at = kRows.As(r, "Prop" + std::to_string(index + 1));
  // Steps down by 1.1 row heights per item, which leaves a gap of a tenth of a row. With a height
  // of 200, the rows sit 0, 220 and 440 below the layout's position.
  at.position.y -= static_cast<float>(index) * kRows[r].size.y * 1.1f;
  UiTransform& row = kit::Node(&pool, at);
  kit::Fill(row, Hex(kWhite), PictureNamed("ComResources/UI/ListRow")).SetHitTestable(false);
  kit::FittedPicture(row, kRows[r + "/Clock"], PictureNamed("ComResources/UI/TimePropCoins"));
  kit::Label(row, kRows[r + "/ItemName"], 48, Hex(kInk), kit::Words(), false);
  kit::Label(row, kRows[r + "/ItemDesc"], 34, Hex(kViolet), kit::Words(), false);
  UiTransform& money = kit::Node(&row, kRows[r + "/MoneyIcon"]);
  kit::FittedPicture(money, kRows[r + "/MoneyIcon/Icon"], PictureNamed("ComResources/UI/PanelCoin"));
  kit::Label(money, kRows[r + "/MoneyIcon/Text"], 44, Hex(kViolet), kit::Words(), false);
  UiTransform& buy = ListPageKit::Button(row, kRows[r + "/BuyButton"], PictureNamed("ComResources/UI/BtnBlue"));
  kit::FittedPicture(buy, kRows[r + "/BuyButton/Icon"], PictureNamed("ComResources/UI/PanelDiamond"));
  kit::ButtonCaption(buy, kRows[r + "/BuyButton/Text"]);
}

void FillTimePropPanel(const kit::PanelPage<TimePropPanel>& frame, TimePropPanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close");
  ListPageKit::Caption(frame.card, kRows["Hint"], 38, Hex(kInk), "TimeProp_Hint", false);
  UiTransform& pool = kit::Node(&frame.card, kRows["PorpPool"]);
  // The panel's own row count decides how many rows are made, so the pool and the component agree.
  for (int i = 0; i < TimePropPanel::kRows; ++i) PropRow(pool, i);
  panel.PorpPool = &pool.entity();
}

}  // namespace

void RegisterTimePropPanelTemplate() {
  RegisterComPanel<TimePropPanel>(kRows, "ComResources/UI/TimePropPanel", kit::Key("UI_TimeProp"),
                                  kit::Upload::AtLoading, FillTimePropPanel);
}

}  // namespace content
