/*
 * Builds the entity tree of the missions panel and stores the parts the panel works with in the
 * fields of a MissionPanel. Registration hands over FillMissionPanel, which sets the shared
 * sprites first and then makes the tabs, the two daily missions and the scrolled achievement page.
 * Placements are looked up in kRows by slash-separated paths that follow the nesting of the nodes,
 * so a path used here and its row have to change together. The progress texts start empty and the
 * received marks start switched off.
 */
#include "content/templates/MissionPanelTemplate.h"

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
#include "engine/ui/Slider.h"
#include "engine/ui/UiTransform.h"
#include "merge/ComposeGameController.h"
#include "panels/MissionPanel.h"
#include "panels/ScrollCanStop.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"MissionPanel", "MissionPanel/Card/"};

// A red point on a tab's top-right corner (the kit's sits at a square button's corner).
engine::Entity& TabPoint(engine::ui::Button& tab) {
  auto& t = tab.entity().transformAs<UiTransform>();
  engine::Entity& point = kit::RedPoint(t);
  // Half the tab's size reaches from its centre to the top-right corner, and the subtracted offset
  // pulls the point back inside. A tab of 300 by 100 gets its point at (128, 32). This replaces
  // the position that RedPoint gave.
  point.transformAs<UiTransform>().SetAnchoredPosition(t.sizeDelta() * 0.5f - engine::Vector2(22, 18));
  return point;
}

engine::ui::Slider& Bar(UiTransform& parent, const kit::Placement& at) {
  return kit::ProgressBar(parent, at, PictureNamed("ComResources/UI/BarBack"), PictureNamed("ComResources/UI/BarFill"));
}

// A daily mission: what to do, what it pays, its bar and count, the claim button and the mark,
// each kept in the panel's field for it.
struct Daily {
  // The members refer to the panel's own fields, so assigning through a const Daily still writes
  // into the panel. The ones made below are temporaries that last for a single DailyItem call.
  engine::Ref<engine::Transform>& item;
  engine::Ref<engine::ui::Slider>& bar;
  engine::Ref<engine::ui::Text>& percent;
  engine::Ref<engine::ui::Button>& get;
  engine::Ref<engine::Entity>& received;
};
// Adds one mission row under the page and fills the panel's fields through d. The panel itself is
// read only for grayBtn, which must be set before the call. The amount is shown verbatim, so the
// caller passes it fully formatted, plus sign included.
void DailyItem(UiTransform& page, MissionPanel& panel, const std::string& name, const std::string& task,
               std::shared_ptr<engine::Sprite> prize, const std::string& amount, const Daily& d) {
  // The lookups below extend this path, so the name selects a whole set of placements: "VideoItem"
  // leads to "DailyPanel/VideoItem/Slider" and its siblings.
  const std::string r = "DailyPanel/" + name;
  UiTransform& item = kit::Node(&page, kRows[r]);
  d.item = &item;
  // Hit testing is off, so the row's background takes no presses itself.
  kit::Fill(item, Hex(kWhite), PictureNamed("ComResources/UI/ListRow")).SetHitTestable(false);
  ListPageKit::Caption(item, kRows[r + "/Task"], 46, Hex(kInk), task, false);
  kit::FittedPicture(item, kRows[r + "/Prize"], std::move(prize));
  kit::Label(item, kRows[r + "/Amount"], 44, Hex(kViolet), kit::Verbatim(amount), false);
  d.bar = &Bar(item, kRows[r + "/Slider"]);
  d.percent = &kit::Label(item, kRows[r + "/Percent"], 36, Hex(kViolet), kit::Words(), false);
  UiTransform& get = ListPageKit::Button(item, kRows[r + "/Get"], panel.grayBtn);
  ListPageKit::Caption(get, kRows[r + "/Get/Text"], kit::kButtonFont, Hex(kit::kButtonInk), "GET");
  d.get = get.entity().Get<engine::ui::Button>();
  UiTransform& mark = kit::Node(&item, kRows[r + "/HaveGet"]);
  ListPageKit::Caption(mark, kRows[r + "/HaveGet/Text"], 40, Hex(kGreen), "RECEIVED");
  // The caption is a child of the mark, so switching off this one entity hides both. The panel's
  // field therefore holds the entity, not the text.
  mark.entity().SetActive(false);
  d.received = &mark.entity();
}

// Builds one achievement row and returns its entity. Unlike DailyItem it stores none of the parts
// in the panel, so they can be reached only through the row's tree, which makes node names and
// nesting part of the contract.
engine::Entity& AchievementRow(UiTransform& list, MissionPanel& panel) {
  const std::string r = "AchievementPanel/Content/AchievementItem";
  UiTransform& row = ListPageKit::Row(list, kRows[r]);
  UiTransform& stars = kit::Node(&row, kRows[r + "/StarPool"]);
  const auto grey = PictureNamed("ComResources/UI/StarGrey");
  for (int s = 0; s < 3; ++s) {
    // The three stars share one placement, copied so that its name and x can differ. Each star
    // sits 1.1 widths to the right of the one before: for a width of 50 the shifts are 0, 55 and
    // 110.
    kit::Placement at = kRows[r + "/StarPool/Star"];
    at.name = "Star" + std::to_string(s);
    at.position.x += static_cast<float>(s) * at.size.x * 1.1f;
    kit::FittedPicture(stars, at, grey);
  }
  kit::Label(row, kRows[r + "/ItemName"], 44, Hex(kInk), kit::Words(), false);
  kit::Label(row, kRows[r + "/Description"], 34, Hex(kViolet), kit::Words(), false);
  engine::ui::Slider& bar = Bar(row, kRows[r + "/Slider"]);
  kit::Label(bar.entity().transformAs<UiTransform>(), kRows[r + "/Slider/PercentText"], 30, Hex(kWhite));
  UiTransform& get = ListPageKit::Button(row, kRows[r + "/GetButton"], panel.grayBtn);
  // The icon and both texts hang under this holder inside the button, so they can be shown or
  // hidden together.
  UiTransform& prize = kit::Node(&get, kRows[r + "/GetButton/DiamondImage"]);
  kit::FittedPicture(prize, kRows[r + "/GetButton/DiamondImage/Icon"], PictureNamed("ComResources/UI/PanelDiamond"));
  kit::Label(prize, kRows[r + "/GetButton/DiamondImage/BuyDiamondText"], 40, Hex(kWhite));
  kit::Label(prize, kRows[r + "/GetButton/DiamondImage/Get"], 36, Hex(kWhite));
  kit::Label(row, kRows[r + "/HaveGet"], 40, Hex(kGreen)).entity().SetActive(false);
  return row.entity();
}

// The order matters: grayBtn has to be set before any row is built, because DailyItem and
// AchievementRow pass it to their buttons, and the tabs must exist before their red points can be
// placed.
void FillMissionPanel(const kit::PanelPage<MissionPanel>& frame, MissionPanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close");
  panel.blueBtn = PictureNamed("ComResources/UI/BtnBlue");
  panel.grayBtn = PictureNamed("ComResources/UI/BtnGrey");
  panel.star_Yellow = PictureNamed("ComResources/UI/StarGold");
  const auto [daily, achieve] =
      ListPageKit::Tabs(panel, frame.card, kRows["btn_Daily"], "UI_Daily", kRows["btn_Achievement"], "UI_Achievement");
  panel.btn_Daily = daily;
  panel.btn_Achievement = achieve;
  panel.point1 = &TabPoint(*daily);
  panel.point2 = &TabPoint(*achieve);

  UiTransform& page = kit::Node(&frame.card, kRows["DailyPanel"]);
  DailyItem(page, panel, "VideoItem", "UI_WatchVideoMission", PictureNamed("ComResources/UI/PanelDiamond"),
            "+" + std::to_string(MissionPanel::kVideoDiamonds),
            {panel.VideoItem, panel.Slider_Video, panel.text_VideoPercent, panel.btn_VideoGet, panel.VideoHaveGet});
  DailyItem(page, panel, "ComposeItem", "UI_MergeMission", PictureNamed("ComResources/UI/PanelCoin"),
            "+" + ComposeGameController::GetString(MissionPanel::kMergeCoins),
            {panel.ComposeItem, panel.Slider_Merge, panel.text_MergePercent, panel.btn_MergeGet, panel.MergeHaveGet});
  panel.DailyPanel = &page.entity();

  // AchievementRow is passed as the row builder, and the braces list the panel fields that receive
  // the page, its content and the row.
  ListPageKit::RowsPage<ScrollCanStop>(frame.card, kRows["AchievementPanel"], 230,
                                       {panel.AchievementPanel, panel.AchievementContent, panel.AchievementItem}, false,
                                       panel, AchievementRow);
}

}  // namespace

void RegisterMissionPanelTemplate() {
  RegisterComPanel<MissionPanel>(kRows, "ComResources/UI/MissionPanel", kit::Key("UI_Mission"), kit::Upload::AtLoading,
                                 FillMissionPanel);
}

}  // namespace content
