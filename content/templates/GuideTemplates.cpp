#include "content/templates/GuideTemplates.h"

#include <string>

#include <nlohmann/json.hpp>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/RewardIcons.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTransform.h"
#include "panels/GuideMask.h"
#include "panels/SelectPanel.h"
#include "panels/TutorialPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// The step shown over the gun selection stands above the panels (the home canvas), under the
// stamina bar (90) and the notices (100). The other steps stay in the panel stack's order, so a
// pop-up that opens during the guide covers them until it is closed.
constexpr int kOverPanelsSortOrder = 80;
constexpr int kStepOverPanels = 4;

constexpr kit::Rows kRows{"Guide", ""};

struct Step {
  const char* target;  // the widget the hole shows; empty: set when the step shows
  const char* hint;    // a localisation key
};

constexpr Step kSteps[TutorialPanel::kSteps] = {
    {"btn_Start", "Tap START to play your first level"},
    {"btn_Buy", "Tap BUY to get a gun"},
    {"Board", "Drag a gun onto an equal one"},
    {"btn_Change", "Tap GUNS to choose your gun"},
    {"", "Tap the gun to fire it"},
    {"btn_RotateWheel", "Spin the lucky wheel!"},
};

engine::Entity* BuildTutorialPanel() {
  UiTransform& root = kit::Stretch(nullptr, "TutorialPanel");
  auto* panel = root.entity().Add<TutorialPanel>();
  UiTransform& steps = kit::Stretch(&root, "Steps");
  engine::Ref<engine::Entity>* objs[] = {&panel->Step0Obj, &panel->Step1Obj, &panel->Step2Obj,
                                         &panel->Step3Obj, &panel->Step4Obj, &panel->Step5Obj};
  engine::Ref<engine::Entity>* fingers[] = {&panel->Finger0, &panel->Finger1, &panel->Finger2,
                                            &panel->Finger3, &panel->Finger4, &panel->Finger5};
  const auto finger = PointingHand();
  for (int s = 0; s < TutorialPanel::kSteps; ++s) {
    const std::string name = "Step" + std::to_string(s) + "Obj";
    UiTransform& obj = kit::Stretch(&steps, name);
    if (s == kStepOverPanels) {
      auto* canvas = obj.entity().Add<engine::ui::Canvas>();
      canvas->SetOverrideSorting(true);
      canvas->SetSortOrder(kOverPanelsSortOrder);
    }
    UiTransform& maskRect = kit::Stretch(&obj, "Mask");
    auto* mask = maskRect.entity().Add<GuideMask>();
    mask->SetColor(Hex(kBlack, kDim));
    mask->TargetName = kSteps[s].target;
    UiTransform& band = kit::Tile(obj, kRows[name + "/Hint"], Hex(kViolet, 0.95f));
    kit::Label(band, kRows[name + "/Hint/Text"], 44, Hex(kWhite), kit::Key(kSteps[s].hint));
    UiTransform& hand = kit::Node(&obj, kRows[name + "/Finger"]);
    kit::Fill(hand, Hex(kWhite), finger, false).SetHitTestable(false);
    *objs[s] = &obj.entity();
    *fingers[s] = &hand.entity();
    obj.entity().SetActive(false);
  }
  return &root.entity();
}

// The runner's dump names what each guide mask's hole shows, and the gun carousel's state.
void DumpGuide(const engine::Entity& e, nlohmann::json& out) {
  if (const auto* mask = e.Get<GuideMask>()) {
    const UiTransform* target = mask->ActiveTarget();
    out["guideHole"] = target ? target->entity().name() : std::string();
  }
  if (const auto* select = e.Get<SelectPanel>())
    out["carousel"] = {{"x", select->ContentX()}, {"slot", select->num_Select}};
}

}  // namespace

void RegisterGuideTemplates() {
  engine::DumpFields::Register("guide", DumpGuide);
  engine::Templates::Register(std::string(kComPanelFolder) + "/TutorialPanel", BuildTutorialPanel);
}

}  // namespace content
