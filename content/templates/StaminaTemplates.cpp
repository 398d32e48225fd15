#include "content/templates/StaminaTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ADMgr.h"
#include "foundation/AfController.h"
#include "foundation/NotifiManager.h"
#include "foundation/TiliManager.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::UiTransform;
using namespace palette;

std::shared_ptr<engine::Sprite> Bolt(const std::string& name) { return MakePicture(BoltPicture(name)); }

const kit::Layout& L() { return kit::Layout::Of("Stamina"); }

engine::ui::Image& Picture(UiTransform& t, std::shared_ptr<engine::Sprite> sprite) {
  engine::ui::Image& image = kit::Fill(t, Color::White(), std::move(sprite), false);
  image.SetHitTestable(false);
  return image;
}

// The bar: a dark rounded track under the status bar, the green fill growing to the right, the
// bolt at its left end and the countdown to full over it.
void BuildBar(UiTransform& root, TiliManager& meter) {
  UiTransform& bar = kit::Node(&root, L()["tiliSlider"]);
  kit::Fill(bar, Hex(kShade, 0.8f), RoundedRect("ComResources/UI/TiliTrack", 72, 34)).SetHitTestable(false);
  UiTransform& value = kit::Node(&bar, L()["tiliSlider/value"]);
  auto& fill = kit::Fill(value, Hex(kGreen), RoundedRect("ComResources/UI/TiliFill", 48, 22), false);
  fill.SetType(engine::ui::Image::Type::Filled);
  fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetHitTestable(false);
  Picture(kit::Node(&bar, L()["tiliSlider/Bolt"]), Bolt("ComResources/UI/TiliBolt"));
  engine::ui::Text& text = kit::Label(bar, L()["tiliSlider/Text"], 40);
  bar.entity().SetActive(false);
  meter.tiliSlider = &bar.entity();
  meter.tiliValue = &fill;
  meter.leftTime_text = &text;
}

engine::ui::Button& MakeButton(UiTransform& parent, const std::string& row, unsigned color) {
  UiTransform& t = kit::SpriteButton(parent, L()[row], Hex(color), RoundedRect("ComResources/UI/TiliButton", 96, 36));
  return *t.entity().Get<engine::ui::Button>();
}

// The refill offer: the dimmed screen, a light card with the violet title band, the bolt with
// "+20", a green watch button and a red close button.
void BuildOffer(UiTransform& root, TiliManager& meter) {
  kit::PanelFrame offer = kit::Panel(&root, "rvgettitli", L(), "ComResources/UI/Tili", kit::Key("Not enough stamina"));
  UiTransform& card = *offer.card;
  Picture(kit::Node(&card, L()["rvgettitli/Card/Bolt"]), Bolt("ComResources/UI/TiliBolt"));
  kit::Label(card, L()["rvgettitli/Card/Reward"], 80, Hex(kInk),
             kit::Verbatim("+" + std::to_string(TiliManager::kVideoReward)), false);
  engine::ui::Button& watch = MakeButton(card, "rvgettitli/Card/watch rv", kGreen);
  Picture(kit::Node(&watch.entity().transformAs<UiTransform>(), L()["rvgettitli/Card/watch rv/Play"]),
          VideoIcon());
  engine::ui::Button& close = *kit::CloseButton(card, L()["rvgettitli/Card/close"]).entity().Get<engine::ui::Button>();
  offer.root->entity().SetActive(false);
  meter.watchrvpanel = &offer.root->entity();
  meter.watchRv_btn = &watch;
  meter.rvpanelClose_btn = &close;
}

engine::Entity* BuildStaminaMeter() {
  // The refill offer's canvas: above the panels, under the tips. The bar moves to the scene's
  // canvas when the meter is placed.
  UiTransform& root = kit::ScreenCanvas("TiliManager", 90);
  auto* meter = root.entity().Add<TiliManager>();
  BuildBar(root, *meter);
  BuildOffer(root, *meter);
  return &root.entity();
}

// The notice sound: two quick rising tones with a soft decay.
std::shared_ptr<engine::AudioClip> NoticeChime() {
  const int rate = 44100;
  std::vector<float> samples;
  for (float freq : {880.0f, 1318.5f}) {
    const int n = rate * 12 / 100;
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / rate;
      samples.push_back(0.35f * std::exp(-t * 18) * std::sin(2 * 3.14159265f * freq * t));
    }
  }
  return std::make_shared<engine::AudioClip>("ComResources/UI/NoticeChime", std::move(samples), rate, 1);
}

engine::Entity* BuildNoticeBanner() {
  UiTransform& root = kit::ScreenCanvas("NotifiManager", 120);  // over everything, tips included
  auto* source = root.entity().Add<engine::AudioSource>();
  source->SetClip(NoticeChime());
  // Resting just above the top edge; the slide of 237 brings it into view.
  UiTransform& banner = kit::Node(&root, L()["notifi"]);
  // A notice takes no taps: what it slides over stays usable.
  kit::Fill(kit::Stretch(&banner, "notifibg_img"), Hex(kNight, 0.92f),
            RoundedRect("ComResources/UI/NoticeCard", 96, 40))
      .SetHitTestable(false);
  Picture(kit::Node(&banner, L()["notifi/Bolt"]), Bolt("ComResources/UI/TiliBolt"));
  kit::Label(banner, L()["notifi/Text"], 44, Hex(kWhite), kit::Key("Level passed!"));
  auto* manager = root.entity().Add<NotifiManager>();
  manager->notifi = &banner;
  // Quick start, soft landing.
  manager->curve = engine::EaseCurve({{0, 0, 0, 2.2f}, {0.6f, 0.95f, 0.5f, 0.5f}, {1, 1, 0, 0}});
  return &root.entity();
}

engine::Entity* BuildAdWrapper() {
  UiTransform& root = kit::ScreenCanvas("ADMgr", 110);  // over the panels and tips, under the banner
  UiTransform& wait = kit::Stretch(&root, "loadImg");
  kit::Fill(wait, Hex(kBlack, kDim));  // blocks taps while the video loads
  UiTransform& card = kit::Node(&wait, L()["loadImg/Card"]);
  kit::Fill(card, Hex(kCard), RoundedRect("ComResources/UI/AdCard", 128, 48)).SetHitTestable(false);
  Picture(kit::Node(&card, L()["loadImg/Card/Play"]), VideoIcon());
  wait.entity().SetActive(false);
  root.entity().Add<ADMgr>()->loadImg = &wait.entity();
  root.entity().Add<AfController>();
  return &root.entity();
}

}  // namespace

engine::Entity* PlaceStaminaMeter(UiTransform& hud, engine::Transform* popups) {
  engine::Entity* original = engine::Templates::Get(kStaminaBarTemplate);
  if (!original) return nullptr;
  engine::Entity* meter = engine::Clone(*original);
  TiliManager* tili = meter->Get<TiliManager>();
  if (!tili || !tili->tiliSlider) return meter;
  engine::Transform& bar = tili->tiliSlider->transform();
  bar.SetParent(&hud, false);
  if (popups && popups->parent() == &hud) bar.SetSiblingIndex(popups->siblingIndex());
  return meter;
}

void RegisterStaminaTemplates() {
  engine::Templates::Register(kStaminaBarTemplate, [] { return BuildStaminaMeter(); });
  engine::Templates::Register(kNoticeBannerTemplate, [] { return BuildNoticeBanner(); });
  engine::Templates::Register(kAdWrapperTemplate, [] { return BuildAdWrapper(); });
}

}  // namespace content
