#include "content/templates/VIPPanelTemplate.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/TwinkleController.h"
#include "panels/VIPPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// The glow blinks down and up in about two seconds.
constexpr float kTwinkleSpeed = 1;

const kit::Layout& L() { return kit::Layout::Of("VIPPanel"); }
const kit::Placement& At(const std::string& row) { return L()["VIPPanel/Card/" + row]; }

engine::ui::Image& Rounded(UiTransform& t, unsigned color, bool touch, int radius = 28) {
  auto& image = kit::Fill(t, Hex(color),
                          RoundedRect("ComResources/UI/VIPRound" + std::to_string(radius), radius * 3 + 12, radius));
  image.SetHitTestable(touch);
  return image;
}

// A crown badge with its level across the foot.
engine::ui::Text& Badge(UiTransform& card, const std::string& row, const std::string& level, unsigned color) {
  UiTransform& badge = kit::Tile(card, At(row), Hex(color));
  return kit::Label(badge, At(row + "/" + level), 52, Hex(kWhite));
}

// A row of one benefit: its caption, the value now and at the next level.
UiTransform& Row(UiTransform& card, const std::string& row, const std::string& key) {
  UiTransform& t = kit::Node(&card, At(row));
  Rounded(t, kCard, false);
  kit::Say(kit::Label(t, At(row + "/Caption"), 34, Hex(kWhite)), kit::Key(key));
  return t;
}

UiTransform& Face(UiTransform& card, const std::string& row, unsigned color, const std::string& key) {
  UiTransform& t = kit::Node(&card, At(row));
  Rounded(t, color, true, 30);
  kit::ButtonCaption(t, At(row + "/Text"), kit::Key(key));
  return t;
}

void Progress(UiTransform& card, VIPPanel& panel) {
  UiTransform& bar = kit::Node(&card, At("slider_Process"));
  Rounded(bar, kDeep, false, 20);
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  Rounded(fill, kGreen, false, 20);
  auto* slider = &kit::ReadingBar(bar, fill);
  slider->SetTransition(engine::ui::Selectable::Transition::None);  // it keeps its own colours
  panel.slider_Process = slider;
  panel.text_Process = &kit::Label(bar, At("slider_Process/text_Process"), 40, Hex(kWhite));
  panel.text_RestProcess = &kit::Label(card, At("text_RestProcess"), 36, Hex(kInk), kit::Words(), false);
}

void Benefits(UiTransform& card, VIPPanel& panel) {
  UiTransform& income = Row(card, "IncomeRow", "UI_VIPIncome");
  panel.text_GoldRace = &kit::Label(income, At("IncomeRow/text_GoldRace"), 48, Hex(kGold));
  panel.text_GoldRaceNext = &kit::Label(income, At("IncomeRow/text_GoldRaceNext"), 34, Hex(kWhite));
  UiTransform& offline = Row(card, "OfflineRow", "UI_VIPOffline");
  panel.text_OfflineTime = &kit::Label(offline, At("OfflineRow/text_OfflineTime"), 48, Hex(kGold));
  panel.text_OfflineTimeNext = &kit::Label(offline, At("OfflineRow/text_OfflineTimeNext"), 34, Hex(kWhite));
  UiTransform& diamonds = Row(card, "DiamondRow", "UI_VIPDiamonds");
  kit::Fill(kit::Node(&diamonds, At("DiamondRow/Diamond")), Hex(kWhite), PictureNamed("ComResources/UI/PanelDiamond"),
            false)
      .SetHitTestable(false);
  panel.text_DiamondCount = &kit::Label(diamonds, At("DiamondRow/text_DiamondCount"), 48, Hex(kCyan));
}

engine::Entity* BuildVIPPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "VIPPanel", L(), "ComResources/UI/VIPPanel");
  kit::Say(*frame.title, kit::Key("UI_VIP"));
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<VIPPanel>();
  panel->btn_Close = kit::CloseButton(card, At("btn_Close")).entity().Get<engine::ui::Button>();

  // The ring round the next level blinks: the goal of the videos.
  UiTransform& glow = kit::Node(&card, At("Glow"));
  kit::Fill(glow, Hex(kWhite), Disc("ComResources/UI/VIPRing", 256, 22, engine::Color::Clear(), Hex(kGold)), false)
      .SetHitTestable(false);
  glow.entity().Add<TwinkleController>()->twinkleSpeed = kTwinkleSpeed;
  panel->text_CurrentLv = &Badge(card, "CurrentBadge", "text_CurrentLv", kGold);
  kit::Fill(kit::Node(&card, At("Arrow")), Hex(kViolet), PlayMark("ComResources/UI/VIPArrow", 90, 20, 28), false)
      .SetHitTestable(false);
  panel->text_NextLv = &Badge(card, "NextBadge", "text_NextLv", kPurple);
  kit::Say(kit::Label(card, At("CurrentCaption"), 36, Hex(kInk), kit::Words(), false), kit::Key("UI_VIPNow"));
  kit::Say(kit::Label(card, At("NextCaption"), 36, Hex(kInk), kit::Words(), false), kit::Key("UI_VIPNext"));

  Progress(card, *panel);
  Benefits(card, *panel);

  UiTransform& video = Face(card, "btn_AD", kGreen, "UI_VIPWatch");
  kit::Fill(kit::Node(&video, At("btn_AD/Mark")), Hex(kWhite), VideoIcon(), false)
      .SetHitTestable(false);
  panel->btn_AD = video.entity().Add<engine::ui::Button>();
  UiTransform& grey = Face(card, "greyBtn", kGrey, "isLoading");
  grey.entity().SetActive(false);
  panel->greyBtn = &grey.entity();
  return &frame.root->entity();
}

// What the runner's dump tells of a blinking image: its alpha now and whether it blinks.
void DumpTwinkle(const engine::Entity& e, nlohmann::json& out) {
  if (const auto* twinkle = e.Get<TwinkleController>()) {
    const engine::ui::Image* image = twinkle->twinkleImage.Get();
    out["twinkle"] = {{"alpha", image ? image->color().a : 0.0f}, {"blinking", twinkle->Blinking()}};
  }
}

}  // namespace

void RegisterVIPPanelTemplate() {
  engine::DumpFields::Register("twinkle", DumpTwinkle);
  engine::Templates::Register(std::string(kComPanelFolder) + "/VIPPanel", BuildVIPPanel);
}

}  // namespace content
