#include "content/templates/GunSelectTemplates.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/guns/GunAssets.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/GunPropertyData.h"
#include "foundation/TableAsset.h"
#include "panels/ScrollCanStop.h"
#include "panels/SelectPanel.h"
#include "panels/SelectPanel_InFight.h"
#include "panels/SetGunsProperty.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using kit::Paint;
using namespace palette;

const kit::Layout& L() { return kit::Layout::Of("GunSelect"); }

std::string Row(const std::string& row) { return "SelectPanel/Card/" + row; }

engine::ui::Slider& Bar(UiTransform& box, const std::string& row, const std::string& caption, unsigned color) {
  kit::Label(box, L()[Row("PropertyBox/" + row + "Caption")], 30, Paint(kInk), caption, false);
  UiTransform& bar = kit::Tile(box, L()[Row("PropertyBox/" + row)], Paint(kMist));
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  kit::Fill(fill, Paint(color)).SetHitTestable(false);
  auto* slider = bar.entity().Add<engine::ui::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(&fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  return *slider;
}

SetGunsProperty& PropertyBox(UiTransform& card) {
  UiTransform& box = kit::Tile(card, L()[Row("PropertyBox")], Paint(kWhite));
  auto* property = box.entity().Add<SetGunsProperty>();
  property->powerSlider = &Bar(box, "powerSlider", "POWER", kRed);
  property->speedSlider = &Bar(box, "speedSlider", "SPEED", kGreen);
  property->weightSlider = &Bar(box, "weightSlider", "WEIGHT", kBlue);
  property->lightingText = &kit::Label(box, L()[Row("PropertyBox/lightingText")], 40, Paint(kDarkGold), "+0%", false);
  return *property;
}

// The slot template: the gun's picture, the lock over it; its button fires the centred model.
UiTransform& SlotTemplate(UiTransform& content) {
  UiTransform& item = kit::Node(&content, L()[Row("scroll/Content/Item")]);
  item.SetAnchors({0, 0.5f}, {0, 0.5f});
  kit::Fill(item, Paint(kNight), RoundedRect("ComResources/UI/GunSlot", 96, 32)).SetHitTestable(false);
  item.entity().Add<engine::ui::Button>();
  auto& picture = kit::Fill(kit::Node(&item, L()[Row("scroll/Content/Item/Picture")]), Paint(kWhite));
  picture.SetHitTestable(false);
  picture.SetPreserveAspect(true);
  UiTransform& lock = kit::Tile(item, L()[Row("scroll/Content/Item/Lock")], Paint(kInk, 0.6f));
  kit::Label(lock, L()[Row("scroll/Content/Item/Lock/Text")], 40, Paint(kWhite), "LOCK");
  item.entity().SetActive(false);
  return item;
}

struct Common {
  UiTransform* root = nullptr;
  UiTransform* card = nullptr;
  engine::Entity* close = nullptr;
  engine::Entity* select = nullptr;
  engine::ui::Text* name = nullptr;
  engine::ui::Text* level = nullptr;
  engine::ui::Text* inUse = nullptr;
  engine::ui::Text* locked = nullptr;
  engine::ui::Text* selectText = nullptr;
  UiTransform* scroll = nullptr;
  UiTransform* content = nullptr;
  UiTransform* item = nullptr;
  engine::Entity* particle = nullptr;
};

template <class View>
Common Frame(const std::string& kind) {
  Common c;
  // Both kinds share the layout rows of the home panel.
  kit::PanelFrame frame = kit::Panel(nullptr, "SelectPanel", L(), "ComResources/UI/SelectPanel", "CHOOSE GUN");
  frame.root->entity().SetName(kind);
  c.root = frame.root;
  c.card = frame.card;
  c.close = &kit::IconButton(*c.card, L()[Row("btn_Close")], "X", Paint(kRed), 44).entity();
  c.name = &kit::Label(*c.card, L()[Row("text_Name")], 48, Paint(kInk), "", false);
  c.level = &kit::Label(*c.card, L()[Row("text_Level")], 40, Paint(kDarkGold), "", false);
  // The strip takes the finger anywhere on it: drags scroll it.
  UiTransform& scroll = kit::Tile(*c.card, L()[Row("scroll")], Paint(kCard), true);
  c.scroll = &scroll;
  UiTransform& content = kit::Node(&scroll, L()[Row("scroll/Content")]);
  content.SetPivot({0, 0.5f});
  c.content = &content;
  c.item = &SlotTemplate(content);
  auto* view = scroll.entity().Add<View>();
  view->SetContent(&content);
  view->SetVertical(false);
  view->SetMovement(engine::ui::ScrollView::Movement::Unrestricted);
  UiTransform& button = kit::Node(c.card, L()[Row("btn_Select")]);
  kit::Fill(button, Paint(kWhite), RoundedRect("ComResources/UI/SelectButton", 96, 40));
  c.select = &button.entity();
  c.selectText = &kit::Label(button, L()[Row("btn_Select/SelectBtnText")], 46, Paint(kWhite), "SELECT");
  c.inUse = &kit::Label(button, L()[Row("btn_Select/HaveSelectTips")], 46, Paint(kWhite), "IN USE");
  c.locked = &kit::Label(button, L()[Row("btn_Select/LockedTips")], 46, Paint(kWhite), "LOCKED");
  UiTransform& glow = kit::Tile(*c.card, L()[Row("selectParticle")], Paint(kGold, 0.4f));
  glow.entity().SetActive(false);
  c.particle = &glow.entity();
  return c;
}

std::shared_ptr<engine::Sprite> KindIcon(const std::string& kind, unsigned color) {
  return RoundedRect("ComResources/UI/GunType" + kind, 64, 32, Paint(color));
}

engine::Entity* BuildSelectPanel() {
  Common c = Frame<ScrollCanStop>("SelectPanel");
  auto* panel = c.root->entity().Add<SelectPanel>();
  panel->btn_Close = c.close;
  panel->btn_Select = c.select;
  panel->text_Name = c.name;
  panel->text_Level = c.level;
  panel->HaveSelectTips = c.inUse;
  panel->SelectBtnText = c.selectText;
  panel->LockedTips = c.locked;
  panel->text_GunPower = &kit::Label(*c.card, L()[Row("text_GunPower")], 40, Paint(kInk), "", false);
  auto& icon = kit::Fill(kit::Node(c.card, L()[Row("image_Guntype")]), Paint(kWhite));
  icon.SetHitTestable(false);
  panel->image_Guntype = &icon;
  panel->sprite_Pistol = KindIcon("Pistol", kGrey);
  panel->sprite_Shot = KindIcon("Shot", kRed);
  panel->sprite_Submachine = KindIcon("Submachine", kBlue);
  panel->sprite_Sniper = KindIcon("Sniper", kPurple);
  panel->Item = &c.item->entity();
  panel->Content = &c.content->entity();
  panel->scroll = &c.scroll->entity();
  panel->scrollRect = c.scroll->entity().Get<ScrollCanStop>();
  panel->selectParticle = c.particle;
  panel->setGunsProperty = &PropertyBox(*c.card);
  return &c.root->entity();
}

engine::Entity* BuildSelectInFight() {
  // Its strip is stoppable too: the end of a drag snaps it (the panel's own scroll view is a
  // plain one by type).
  Common c = Frame<ScrollCanStop>("SelectPanel_InFight");
  c.selectText->entity().SetActive(false);
  auto* panel = c.root->entity().Add<SelectPanel_InFight>();
  panel->btn_Close = c.close;
  panel->btn_Select = c.select;
  panel->text_Name = c.name;
  panel->text_Level = c.level;
  panel->HaveSelectTips = c.inUse;
  panel->LockedTips = c.locked;
  panel->Item = &c.item->entity();
  panel->Content = &c.content->entity();
  panel->scroll = &c.scroll->entity();
  panel->scrollRect = c.scroll->entity().Get<ScrollCanStop>();
  panel->selectParticle = c.particle;
  panel->setGunsProperty = &PropertyBox(*c.card);
  return &c.root->entity();
}

// A table cell read leniently, as the sheet's number columns are: a text that is no number is 0.
double Number(const std::string& cell) { return std::strtod(cell.c_str(), nullptr); }

}  // namespace

std::shared_ptr<CompoundInterface::BowsPool> MakeBowsPool() {
  auto pool = std::make_shared<CompoundInterface::BowsPool>();
  std::vector<GunPropertyData> rows;
  std::string error;
  if (!TableAsset::ReadTable<GunPropertyData>(rows, error)) {
    engine::Log::Error("the level's gun rows: " + error);
    return pool;
  }
  for (const GunPropertyData& row : rows) {
    CompoundInterface::Bow bow;
    bow.level = static_cast<int>(Number(row.id));
    bow.name = row.name;
    bow.displayPrefab = engine::Templates::Get(std::string(kGunsPrefabFolder) + "/" + row.id);
    bow.revenuecycle = Number(row.revenuecycle);
    bow.profitPerSecond = Number(row.profitPerSecond);
    bow.totalPercycle = Number(row.totalPercycle);
    bow.mergeExp = static_cast<int>(Number(row.mergeExp));
    bow.planePrice = row.planePrice;
    bow.planePriceCoefficient = static_cast<float>(Number(row.planePriceCoefficient));
    bow.diamondPrice = static_cast<int>(Number(row.diamondPrice));
    bow.diamondReward = static_cast<int>(Number(row.diamondReward));
    pool->allBows.push_back(std::move(bow));
  }
  return pool;
}

void RegisterGunSelectTemplates() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/SelectPanel", BuildSelectPanel);
  engine::Templates::Register(kSelectInFightTemplate, BuildSelectInFight);
}

}  // namespace content
