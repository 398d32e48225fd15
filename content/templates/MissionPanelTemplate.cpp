#include "content/templates/MissionPanelTemplate.h"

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
#include "engine/ui/Slider.h"
#include "engine/ui/UiTransform.h"
#include "merge/ComposeGameController.h"
#include "panels/MissionPanel.h"
#include "panels/ScrollCanStop.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

const kit::Layout& L() { return kit::Layout::Of("MissionPanel"); }
const kit::Placement& At(const std::string& row) { return L()["MissionPanel/Card/" + row]; }

void Picture(UiTransform& parent, const kit::Placement& at, std::shared_ptr<engine::Sprite> sprite) {
  auto& image = kit::Fill(kit::Node(&parent, at), Hex(kWhite), std::move(sprite), false);
  image.SetHitTestable(false);
  image.SetPreserveAspect(true);
}

// A red point on a tab's top-right corner (the kit's sits at a square button's corner).
engine::Entity& TabPoint(engine::ui::Button& tab) {
  auto& t = tab.entity().transformAs<UiTransform>();
  engine::Entity& point = kit::RedPoint(t);
  point.transformAs<UiTransform>().SetAnchoredPosition(t.sizeDelta() * 0.5f - engine::Vector2(22, 18));
  return point;
}

engine::ui::Slider& Bar(UiTransform& parent, const kit::Placement& at) {
  UiTransform& bar = kit::Node(&parent, at);
  kit::Fill(bar, Hex(kDeep), PictureNamed("ComResources/UI/BarBack")).SetHitTestable(false);
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  kit::Fill(fill, Hex(kGreen), PictureNamed("ComResources/UI/BarFill")).SetHitTestable(false);
  return kit::ReadingBar(bar, fill);
}

// A daily mission: what to do, what it pays, its bar and count, the claim button and the mark.
struct Daily {
  engine::ui::Button* get = nullptr;
  engine::Entity* received = nullptr;
  engine::ui::Slider* bar = nullptr;
  engine::ui::Text* percent = nullptr;
  UiTransform* item = nullptr;
};
Daily DailyItem(UiTransform& page, MissionPanel& panel, const std::string& name, const std::string& task,
                std::shared_ptr<engine::Sprite> prize, const std::string& amount) {
  const std::string r = "DailyPanel/" + name;
  Daily d;
  d.item = &kit::Node(&page, At(r));
  kit::Fill(*d.item, Hex(kWhite), PictureNamed("ComResources/UI/ListRow")).SetHitTestable(false);
  ListPageKit::Caption(*d.item, At(r + "/Task"), 46, Hex(kInk), task, false);
  Picture(*d.item, At(r + "/Prize"), std::move(prize));
  kit::Label(*d.item, At(r + "/Amount"), 44, Hex(kViolet), kit::Verbatim(amount), false);
  d.bar = &Bar(*d.item, At(r + "/Slider"));
  d.percent = &kit::Label(*d.item, At(r + "/Percent"), 36, Hex(kViolet), kit::Words(), false);
  UiTransform& get = ListPageKit::Button(*d.item, At(r + "/Get"), panel.grayBtn);
  ListPageKit::Caption(get, At(r + "/Get/Text"), kit::kButtonFont, Hex(kit::kButtonInk), "GET");
  d.get = get.entity().Get<engine::ui::Button>();
  UiTransform& mark = kit::Node(d.item, At(r + "/HaveGet"));
  ListPageKit::Caption(mark, At(r + "/HaveGet/Text"), 40, Hex(kGreen), "RECEIVED");
  mark.entity().SetActive(false);
  d.received = &mark.entity();
  return d;
}

void AchievementRow(UiTransform& list, MissionPanel& panel) {
  const std::string r = "AchievementPanel/Content/AchievementItem";
  UiTransform& row = ListPageKit::Row(list, At(r));
  UiTransform& stars = kit::Node(&row, At(r + "/StarPool"));
  const auto grey = PictureNamed("ComResources/UI/StarGrey");
  for (int s = 0; s < 3; ++s) {
    kit::Placement at = At(r + "/StarPool/Star");
    at.name = "Star" + std::to_string(s);
    at.position.x += static_cast<float>(s) * at.size.x * 1.1f;
    Picture(stars, at, grey);
  }
  kit::Label(row, At(r + "/ItemName"), 44, Hex(kInk), kit::Words(), false);
  kit::Label(row, At(r + "/Description"), 34, Hex(kViolet), kit::Words(), false);
  engine::ui::Slider& bar = Bar(row, At(r + "/Slider"));
  kit::Label(bar.entity().transformAs<UiTransform>(), At(r + "/Slider/PercentText"), 30, Hex(kWhite));
  UiTransform& get = ListPageKit::Button(row, At(r + "/GetButton"), panel.grayBtn);
  UiTransform& prize = kit::Node(&get, At(r + "/GetButton/DiamondImage"));
  Picture(prize, At(r + "/GetButton/DiamondImage/Icon"), PictureNamed("ComResources/UI/PanelDiamond"));
  kit::Label(prize, At(r + "/GetButton/DiamondImage/BuyDiamondText"), 40, Hex(kWhite));
  kit::Label(prize, At(r + "/GetButton/DiamondImage/Get"), 36, Hex(kWhite));
  kit::Label(row, At(r + "/HaveGet"), 40, Hex(kGreen)).entity().SetActive(false);
  row.entity().SetActive(false);
  panel.AchievementItem = &row.entity();
}

constexpr const char* kFrame = "ComResources/UI/MissionPanel";

engine::Entity* BuildMissionPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "MissionPanel", L(), kFrame);
  kit::RegisterPictures(frame);
  kit::Localise(*frame.title, "UI_Mission");
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<MissionPanel>();
  panel->btn_Close = &ListPageKit::CloseButton(card, At("btn_Close"));
  panel->yellowImage = PictureNamed("ComResources/UI/TabOn");
  panel->grewImage = PictureNamed("ComResources/UI/TabOff");
  panel->blueBtn = PictureNamed("ComResources/UI/BtnBlue");
  panel->grayBtn = PictureNamed("ComResources/UI/BtnGrey");
  panel->star_Yellow = PictureNamed("ComResources/UI/StarGold");
  engine::ui::Button& daily = ListPageKit::Tab(card, At("btn_Daily"), panel->yellowImage, "UI_Daily");
  engine::ui::Button& achieve = ListPageKit::Tab(card, At("btn_Achievement"), panel->grewImage, "UI_Achievement");
  panel->btn_Daily = &daily;
  panel->btn_Achievement = &achieve;
  panel->point1 = &TabPoint(daily);
  panel->point2 = &TabPoint(achieve);

  UiTransform& page = kit::Node(&card, At("DailyPanel"));
  const Daily video =
      DailyItem(page, *panel, "VideoItem", "UI_WatchVideoMission", PictureNamed("ComResources/UI/PanelDiamond"),
                "+" + std::to_string(MissionPanel::kVideoDiamonds));
  const Daily merge =
      DailyItem(page, *panel, "ComposeItem", "UI_MergeMission", PictureNamed("ComResources/UI/PanelCoin"),
                "+" + ComposeGameController::GetString(MissionPanel::kMergeCoins));
  panel->DailyPanel = &page.entity();
  panel->VideoItem = video.item;
  panel->ComposeItem = merge.item;
  panel->btn_VideoGet = video.get;
  panel->btn_MergeGet = merge.get;
  panel->VideoHaveGet = video.received;
  panel->MergeHaveGet = merge.received;
  panel->Slider_Video = video.bar;
  panel->Slider_Merge = merge.bar;
  panel->text_VideoPercent = video.percent;
  panel->text_MergePercent = merge.percent;

  ListPageKit::Page list = ListPageKit::ScrollPage<ScrollCanStop>(card, At("AchievementPanel"), 230);
  AchievementRow(*list.list, *panel);
  list.window->rowTemplate = panel->AchievementItem;
  panel->AchievementPanel = &list.page->entity();
  panel->AchievementContent = list.list;
  list.page->entity().SetActive(false);
  return &frame.root->entity();
}

}  // namespace

void RegisterMissionPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/MissionPanel", BuildMissionPanel);
}

}  // namespace content
