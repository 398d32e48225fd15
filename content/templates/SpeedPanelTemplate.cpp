#include "content/templates/SpeedPanelTemplate.h"

#include <algorithm>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/SpeedBtnAnimation.h"
#include "panels/SpeedPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::Rows kRows{"SpeedPanel", "SpeedPanel/Card/"};

// The speed button's needle tip, in parts of the face's radius from its centre: out to the edge,
// and short enough to stay clear of the symbol's square.
constexpr float kNeedleReach = 0.97f;
constexpr float kNeedleTip = 0.18f;
constexpr float kNeedleTipWidth = 12;

std::shared_ptr<engine::Sprite> Round(int radius = 30) {
  return RoundedRect("ComResources/UI/SpeedRound" + std::to_string(radius), radius * 3, radius);
}

// Registered with the template, so the home screen's button needle is uploaded while the
// loading screen runs.
std::shared_ptr<engine::Sprite> NeedleSprite() {
  const std::string path = "ComResources/UI/SpeedNeedle";
  return Registered(path, [&] { return RoundedRect(path, 12, 5); });
}

// A needle that turns about its foot: its pivot at the bottom, at the dial's centre.
UiTransform& Needle(UiTransform& parent, const kit::Placement& at) {
  UiTransform& needle = kit::Node(&parent, at);
  needle.SetPivot({0.5f, 0});
  needle.SetAnchoredPosition(at.position);
  auto& image = kit::Fill(needle, Hex(kRed), NeedleSprite());
  image.SetHitTestable(false);
  return needle;
}

void FillSpeedPanel(const kit::PanelPage<SpeedPanel>& page, SpeedPanel& panel) {
  panel.btn_Close = &page.Close("btn_Close");

  // The dial: the same swing as the home screen's speed button.
  engine::ui::Image& dial =
      kit::Picture(page.card, kRows["Dial"], Disc("ComResources/UI/SpeedPanelDial", 256, 14, Hex(kIndigo), Hex(kGold)));
  auto* swing = dial.entity().Add<SpeedBtnAnimation>();
  swing->zhizhenRect = &Needle(*dial.uiTransform(), kRows["Dial/Needle"]);
  swing->buffParticle = &kit::Picture(*dial.uiTransform(), kRows["Dial/Hub"],
                                      Disc("ComResources/UI/SpeedHub", 40, 4, Hex(kGold), Hex(kDarkGold)))
                             .entity();

  kit::Label(page.card, kRows["Info"], 38, Hex(kInk), kit::Key("Income x2 for 150 s a purchase"), false);
  panel.text_ShowTime = &kit::Label(page.card, kRows["text_ShowTime"], 72, Hex(kViolet), kit::Verbatim("00:00"), false);
  panel.Slider_Time = &kit::ProgressBar(page.card, kRows["Slider_Time"], Round(20), Round(20));
  kit::Label(page.card, kRows["Max"], 28, Hex(kGrey), kit::Verbatim("30:00"), false);

  engine::ui::Button& diamond =
      kit::FaceButton(page.card, kRows["btn_Diamond"], kRows["btn_Diamond/Text"], kit::Key("BUY"), Hex(kBlue), Round());
  auto& face = diamond.entity().transformAs<UiTransform>();
  kit::Picture(face, kRows["btn_Diamond/Icon"], PictureNamed("ComResources/UI/PanelDiamond"));
  kit::ButtonCaption(face, kRows["btn_Diamond/Price"], kit::Verbatim(std::to_string(SpeedPanel::kDiamondPrice)));
  panel.btn_Diamond = &diamond;

  panel.btn_Ad = &kit::VideoButton(page.card, kRows, "btn_Ad", kit::Key("VIDEO"), Round());
  // Unlike the other pop-ups' stand-ins, this one keeps a button, as every face of this card does.
  engine::ui::Button& gray = kit::FaceButton(page.card, kRows["btn_AdGray"], kRows["btn_AdGray/Text"],
                                             kit::Key("LOADING VIDEO..."), Hex(kGrey), Round());
  gray.entity().SetActive(false);
  panel.btn_AdGray = &gray.entity();
}

}  // namespace

void RegisterSpeedPanelTemplate() {
  NeedleSprite();
  RegisterComPanel<SpeedPanel>(kRows, "ComResources/UI/SpeedPanel", kit::Key("SPEED x2"), kit::Upload::WhenShown,
                               FillSpeedPanel);
}

void AddSpeedNeedle(UiTransform& button) {
  // The needle turns about the face's centre and shows only its tip, on the rim: whatever its
  // angle it keeps off the bolt in the middle and the caption across the foot, so it is drawn
  // over them and the glow.
  const float radius = std::min(button.sizeDelta().x, button.sizeDelta().y) * 0.5f;
  kit::Placement at;
  at.name = "Needle";
  at.size = {kNeedleTipWidth, radius * kNeedleReach};
  UiTransform& needle = kit::Node(&button, at);
  needle.SetPivot({0.5f, 0});
  needle.SetAnchoredPosition({0, 0});
  kit::Placement tip;
  tip.name = "Tip";
  tip.anchor = {0.5f, 1};
  tip.size = {kNeedleTipWidth, radius * kNeedleTip};
  tip.position = {0, -tip.size.y * 0.5f};
  auto& image = kit::Fill(kit::Node(&needle, tip), Hex(kRed), NeedleSprite());
  image.SetHitTestable(false);
  auto* swing = button.entity().Add<SpeedBtnAnimation>();
  swing->zhizhenRect = &needle;
  if (engine::Transform* glow = button.Child("btnSpeedParticle")) swing->buffParticle = &glow->entity();
}

}  // namespace content
