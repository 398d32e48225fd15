/*
 * Builds the VIP panel and registers it together with a dump field for its blinking glow. The fill
 * function lays out the card from top-level pieces and passes the panel component to the helpers,
 * which store in it the labels, slider and buttons they create. Captions are set here from text
 * keys, while the labels stored in the component get no value yet.
 */
#include "content/templates/VIPPanelTemplate.h"

#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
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

constexpr kit::Rows kRows{"VIPPanel", "VIPPanel/Card/"};

// The radius is part of the picture's name, so each radius gets a picture of its own. The size
// exceeds two radii by radius + 12, leaving a straight stretch between the corners: radius 20
// gives 72, of which 32 is straight.
std::shared_ptr<engine::Sprite> Round(int radius) {
  return RoundedRect("ComResources/UI/VIPRound" + std::to_string(radius), radius * 3 + 12, radius);
}

// A crown badge with its level across the foot.
engine::ui::Text& Badge(UiTransform& card, const std::string& row, const std::string& level, unsigned color) {
  // The level label is a child of the badge, and its layout row is nested the same way, as in
  // "CurrentBadge/text_CurrentLv".
  UiTransform& badge = kit::Tile(card, kRows[row], Hex(color));
  return kit::Label(badge, kRows[row + "/" + level], 52, Hex(kWhite));
}

// A row of one benefit: its caption, the value now and at the next level.
UiTransform& Row(UiTransform& card, const std::string& row, const std::string& key) {
  // Returns the row so that the caller can add its value labels as children; only the caption is
  // made here.
  UiTransform& t = kit::Node(&card, kRows[row]);
  kit::Fill(t, Hex(kCard), Round(28)).SetHitTestable(false);
  kit::Say(kit::Label(t, kRows[row + "/Caption"], 34, Hex(kWhite)), kit::Key(key));
  return t;
}

// Creates the bar and both of its texts and hands them to the panel. The progress text is a child
// of the bar and moves with it, while the text for the rest sits directly on the card.
void Progress(UiTransform& card, VIPPanel& panel) {
  auto* slider = &kit::ProgressBar(card, kRows["slider_Process"], Round(20), Round(20));
  auto& bar = slider->entity().transformAs<UiTransform>();
  slider->SetTransition(engine::ui::Selectable::Transition::None);  // it keeps its own colours
  panel.slider_Process = slider;
  panel.text_Process = &kit::Label(bar, kRows["slider_Process/text_Process"], 40, Hex(kWhite));
  panel.text_RestProcess = &kit::Label(card, kRows["text_RestProcess"], 36, Hex(kInk), kit::Words(), false);
}

// Income and offline time each get a large gold label for the present value and a smaller white
// one for the next level. The diamond row has a picture and a single count, so the panel has no
// "next" field to fill there.
void Benefits(UiTransform& card, VIPPanel& panel) {
  UiTransform& income = Row(card, "IncomeRow", "UI_VIPIncome");
  panel.text_GoldRace = &kit::Label(income, kRows["IncomeRow/text_GoldRace"], 48, Hex(kGold));
  panel.text_GoldRaceNext = &kit::Label(income, kRows["IncomeRow/text_GoldRaceNext"], 34, Hex(kWhite));
  UiTransform& offline = Row(card, "OfflineRow", "UI_VIPOffline");
  panel.text_OfflineTime = &kit::Label(offline, kRows["OfflineRow/text_OfflineTime"], 48, Hex(kGold));
  panel.text_OfflineTimeNext = &kit::Label(offline, kRows["OfflineRow/text_OfflineTimeNext"], 34, Hex(kWhite));
  UiTransform& diamonds = Row(card, "DiamondRow", "UI_VIPDiamonds");
  kit::Picture(diamonds, kRows["DiamondRow/Diamond"], PictureNamed("ComResources/UI/PanelDiamond"));
  panel.text_DiamondCount = &kit::Label(diamonds, kRows["DiamondRow/text_DiamondCount"], 48, Hex(kCyan));
}

// Passed to RegisterComPanel as the step that fills the card. Each panel field assigned here or in
// the helpers points at an object created during this same call.
void FillVIPPanel(const kit::PanelPage<VIPPanel>& frame, VIPPanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close");

  // The ring round the next level blinks: the goal of the videos.
  kit::Picture(frame.card, kRows["Glow"], Disc("ComResources/UI/VIPRing", 256, 22, engine::Color::Clear(), Hex(kGold)))
      .entity()
      .Add<TwinkleController>()
      ->twinkleSpeed = kTwinkleSpeed;
  // Badge returns the level's label, not the badge itself, so the panel can change the number
  // without searching for it.
  panel.text_CurrentLv = &Badge(frame.card, "CurrentBadge", "text_CurrentLv", kGold);
  kit::Picture(frame.card, kRows["Arrow"], PlayMark("ComResources/UI/VIPArrow", 90, 20, 28), Hex(kViolet));
  panel.text_NextLv = &Badge(frame.card, "NextBadge", "text_NextLv", kPurple);
  kit::Say(kit::Label(frame.card, kRows["CurrentCaption"], 36, Hex(kInk), kit::Words(), false), kit::Key("UI_VIPNow"));
  kit::Say(kit::Label(frame.card, kRows["NextCaption"], 36, Hex(kInk), kit::Words(), false), kit::Key("UI_VIPNext"));

  Progress(frame.card, panel);
  Benefits(frame.card, panel);

  // The pair is unpacked by position: the watch button must come first and its grey counterpart
  // second, in the order the two names are passed.
  std::tie(panel.btn_AD, panel.greyBtn) = kit::VideoButtons(frame.card, kRows, "btn_AD", kit::Key("UI_VIPWatch"),
                                                            "greyBtn", kit::Key("isLoading"), [] { return Round(30); });
}

// What the runner's dump tells of a blinking image: its alpha now and whether it blinks.
void DumpTwinkle(const engine::Entity& e, nlohmann::json& out) {
  // An entity without a TwinkleController adds nothing to the dump. One whose image is unset still
  // reports, with an alpha of 0.
  if (const auto* twinkle = e.Get<TwinkleController>()) {
    const engine::ui::Image* image = twinkle->twinkleImage.Get();
    // Each inner pair starts with a string, so the JSON library makes this an object with two keys
    // and not an array of arrays.
    out["twinkle"] = {{"alpha", image ? image->color().a : 0.0f}, {"blinking", twinkle->Blinking()}};
  }
}

}  // namespace

void RegisterVIPPanelTemplate() {
  engine::DumpFields::Register("twinkle", DumpTwinkle);
  RegisterComPanel<VIPPanel>(kRows, "ComResources/UI/VIPPanel", kit::Key("UI_VIP"), kit::Upload::WhenShown,
                             FillVIPPanel);
}

}  // namespace content
