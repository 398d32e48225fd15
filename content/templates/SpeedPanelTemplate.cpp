#include "content/templates/SpeedPanelTemplate.h"

#include <algorithm>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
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

const kit::Layout& L() { return kit::Layout::Of("SpeedPanel"); }
std::string Row(const std::string& row) { return "SpeedPanel/Card/" + row; }

// The speed button's needle tip, in parts of the face's radius from its centre: out to the edge,
// and short enough to stay clear of the symbol's square.
constexpr float kNeedleReach = 0.97f;
constexpr float kNeedleTip = 0.18f;
constexpr float kNeedleTipWidth = 12;

engine::ui::Image& Rounded(UiTransform& t, unsigned color, bool touch, int radius = 30) {
  engine::ui::Image& image =
      kit::Fill(t, Hex(color), RoundedRect("ComResources/UI/SpeedRound" + std::to_string(radius), radius * 3, radius));
  image.SetHitTestable(touch);
  return image;
}

UiTransform& Face(UiTransform& card, const std::string& row, unsigned color) {
  UiTransform& t = kit::Node(&card, L()[Row(row)]);
  Rounded(t, color, true);
  t.entity().Add<engine::ui::Button>();
  return t;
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

engine::Entity* BuildSpeedPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "SpeedPanel", L(), "ComResources/UI/SpeedPanel", kit::Key("SPEED x2"));
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<SpeedPanel>();
  panel->btn_Close = kit::CloseButton(card, L()[Row("btn_Close")]).entity().Get<engine::ui::Button>();

  // The dial: the same swing as the home screen's speed button.
  UiTransform& dial = kit::Node(&card, L()[Row("Dial")]);
  kit::Fill(dial, Hex(kWhite), Disc("ComResources/UI/SpeedPanelDial", 256, 14, Hex(kIndigo), Hex(kGold)), false)
      .SetHitTestable(false);
  auto* swing = dial.entity().Add<SpeedBtnAnimation>();
  swing->zhizhenRect = &Needle(dial, L()[Row("Dial/Needle")]);
  UiTransform& hub = kit::Node(&dial, L()[Row("Dial/Hub")]);
  kit::Fill(hub, Hex(kWhite), Disc("ComResources/UI/SpeedHub", 40, 4, Hex(kGold), Hex(kDarkGold)), false)
      .SetHitTestable(false);
  swing->buffParticle = &hub.entity();

  kit::Label(card, L()[Row("Info")], 38, Hex(kInk), kit::Key("Income x2 for 150 s a purchase"), false);
  panel->text_ShowTime = &kit::Label(card, L()[Row("text_ShowTime")], 72, Hex(kViolet), kit::Verbatim("00:00"), false);
  UiTransform& bar = kit::Node(&card, L()[Row("Slider_Time")]);
  Rounded(bar, kDeep, false, 20);
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  Rounded(fill, kGreen, false, 20);
  auto* slider = &kit::ReadingBar(bar, fill);
  panel->Slider_Time = slider;
  kit::Label(card, L()[Row("Max")], 28, Hex(kGrey), kit::Verbatim("30:00"), false);

  UiTransform& diamond = Face(card, "btn_Diamond", kBlue);
  kit::ButtonCaption(diamond, L()[Row("btn_Diamond/Text")], kit::Key("BUY"));
  kit::Fill(kit::Node(&diamond, L()[Row("btn_Diamond/Icon")]), Hex(kWhite),
            PictureNamed("ComResources/UI/PanelDiamond"), false)
      .SetHitTestable(false);
  kit::ButtonCaption(diamond, L()[Row("btn_Diamond/Price")],
             kit::Verbatim(std::to_string(SpeedPanel::kDiamondPrice)));
  panel->btn_Diamond = diamond.entity().Get<engine::ui::Button>();

  UiTransform& ad = Face(card, "btn_Ad", kGreen);
  kit::Fill(kit::Node(&ad, L()[Row("btn_Ad/Mark")]), Hex(kWhite), VideoIcon(), false).SetHitTestable(false);
  kit::ButtonCaption(ad, L()[Row("btn_Ad/Text")], kit::Key("VIDEO"));
  panel->btn_Ad = ad.entity().Get<engine::ui::Button>();
  UiTransform& gray = Face(card, "btn_AdGray", kGrey);
  kit::ButtonCaption(gray, L()[Row("btn_AdGray/Text")], kit::Key("LOADING VIDEO..."));
  gray.entity().SetActive(false);
  panel->btn_AdGray = &gray.entity();
  return &frame.root->entity();
}

}  // namespace

void RegisterSpeedPanelTemplate() {
  NeedleSprite();
  engine::Templates::Register(std::string(kComPanelFolder) + "/SpeedPanel", BuildSpeedPanel);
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
