#include "content/templates/StaminaTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScreenScaler.h"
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

// A lightning bolt: inside a zig-zag polygon, by the even-odd rule.
std::shared_ptr<engine::Sprite> Bolt(const std::string& name) {
  const int size = 96;
  const std::array<Vector2, 6> poly = {Vector2{58, 92}, {20, 44}, {46, 44}, {36, 4}, {76, 56}, {50, 56}};
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        bool inside = false;
        for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
          const Vector2 a = poly[i], b = poly[j];
          if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        pic.SetPixel(x, y, inside ? Hex(kGold) : Color::Clear());
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

// A play mark: a white triangle pointing right.
std::shared_ptr<engine::Sprite> Play(const std::string& name) {
  const int size = 96;
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float px = x + 0.5f - size / 2.0f, py = y + 0.5f - size / 2.0f;
        const float d = std::max(-px - 22, px * 0.866f + std::fabs(py) * 0.5f - 20);
        pic.SetPixel(x, y, Color(1, 1, 1, Coverage(d)));
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

UiTransform& Ui(const std::string& name, UiTransform* parent, const Vector2& position, const Vector2& size,
                const Vector2& anchor = {0.5f, 0.5f}) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent);
  auto& t = e->transformAs<UiTransform>();
  t.SetAnchors(anchor, anchor);
  t.SetSizeDelta(size);
  t.SetAnchoredPosition(position);
  return t;
}

UiTransform& Stretch(const std::string& name, UiTransform* parent) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name, parent);
  auto& t = e->transformAs<UiTransform>();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetSizeDelta({0, 0});
  return t;
}

engine::ui::Image& Fill(UiTransform& t, const Color& color, std::shared_ptr<engine::Sprite> sprite = nullptr,
                        bool sliced = true) {
  auto* image = t.entity().Add<engine::ui::Image>();
  image->SetColor(color);
  if (sprite) {
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(engine::ui::Image::Type::Sliced);
  }
  return *image;
}

engine::ui::Text& Label(UiTransform& parent, const std::string& name, const Vector2& position, const Vector2& size,
                        int fontSize, const Color& color, bool outline, const std::string& text) {
  UiTransform& t = Ui(name, &parent, position, size);
  auto* label = t.entity().Add<engine::ui::Text>();
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  label->SetBestFit(true);
  label->SetMinSize(std::max(10, fontSize / 2));
  label->SetHitTestable(false);
  label->SetText(text);
  if (outline) {
    auto* o = t.entity().Add<engine::ui::Outline>();
    o->SetEffectColor(Color(0, 0, 0, 0.6f));
    o->SetEffectDistance({2, -2});
  }
  return *label;
}

engine::Entity* ScreenCanvas(const std::string& name, int sortOrder) {
  engine::Entity* e = engine::Entity::CreateWith<UiTransform>(name);
  e->Add<engine::ui::Canvas>()->SetSortOrder(sortOrder);
  e->Add<engine::ui::ScreenScaler>();
  return e;
}

// The bar: a dark rounded track under the status bar, the green fill growing to the right, the
// bolt at its left end and the countdown to full over it.
void BuildBar(UiTransform& root, TiliManager& meter) {
  UiTransform& bar = Ui("tiliSlider", &root, {0, -250}, {640, 72}, {0.5f, 1});
  Fill(bar, Color(0.08f, 0.08f, 0.16f, 0.8f), RoundedRect("ComResources/UI/TiliTrack", 72, 34)).SetHitTestable(false);
  UiTransform& value = Ui("value", &bar, {20, 0}, {580, 48});
  auto& fill = Fill(value, Hex(kGreen), RoundedRect("ComResources/UI/TiliFill", 48, 22), false);
  fill.SetType(engine::ui::Image::Type::Filled);
  fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(0);
  fill.SetHitTestable(false);
  Fill(Ui("Bolt", &bar, {-300, 0}, {96, 96}), Color::White(), Bolt("ComResources/UI/TiliBolt"), false)
      .SetHitTestable(false);
  engine::ui::Text& text = Label(bar, "Text", {20, 0}, {560, 60}, 40, Color::White(), true, "");
  bar.entity().SetActive(false);
  meter.tiliSlider = &bar.entity();
  meter.tiliValue = &fill;
  meter.leftTime_text = &text;
}

engine::ui::Button& MakeButton(UiTransform& parent, const std::string& name, const Vector2& position,
                               const Vector2& size, const Color& color) {
  UiTransform& t = Ui(name, &parent, position, size);
  Fill(t, color, RoundedRect("ComResources/UI/TiliButton", 96, 36));
  return *t.entity().Add<engine::ui::Button>();
}

// The refill offer: the dimmed screen, a light card with the violet title band, the bolt with
// "+20", a green watch button and a red close button.
void BuildOffer(UiTransform& root, TiliManager& meter) {
  UiTransform& offer = Stretch("rvgettitli", &root);
  Fill(offer, Color(0, 0, 0, 0.55f));  // blocks taps on what lies under the offer
  UiTransform& card = Ui("Card", &offer, {0, 40}, {840, 700});
  Fill(card, Hex(0xF4F4F8), RoundedRect("ComResources/UI/TiliCard", 128, 48));
  UiTransform& band = Ui("TitleBand", &card, {0, 280}, {840, 140});
  Fill(band, Hex(kViolet), RoundedRect("ComResources/UI/TiliBand", 128, 48));
  Label(band, "Title", {0, 0}, {640, 100}, 52, Color::White(), true, "Not enough stamina");
  Fill(Ui("Bolt", &card, {-90, 70}, {180, 180}), Color::White(), Bolt("ComResources/UI/TiliBolt"), false)
      .SetHitTestable(false);
  Label(card, "Reward", {90, 70}, {220, 140}, 80, Hex(kInk), false, "+" + std::to_string(TiliManager::kVideoReward));
  engine::ui::Button& watch = MakeButton(card, "watch rv", {0, -200}, {480, 130}, Hex(kGreen));
  Fill(Ui("Play", &watch.entity().transformAs<UiTransform>(), {0, 0}, {90, 90}), Color::White(),
       Play("ComResources/UI/TiliPlay"), false)
      .SetHitTestable(false);
  engine::ui::Button& close = MakeButton(card, "close", {380, 310}, {96, 96}, Hex(kRed));
  Label(close.entity().transformAs<UiTransform>(), "Text", {0, 0}, {76, 76}, 48, Color::White(), true, "X");
  offer.entity().SetActive(false);
  meter.watchrvpanel = &offer.entity();
  meter.watchRv_btn = &watch;
  meter.rvpanelClose_btn = &close;
}

engine::Entity* BuildStaminaMeter() {
  engine::Entity* e = ScreenCanvas("TiliManager", 90);  // above the panels, under the tips
  auto* meter = e->Add<TiliManager>();
  auto& root = e->transformAs<UiTransform>();
  BuildBar(root, *meter);
  BuildOffer(root, *meter);
  return e;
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
  engine::Entity* e = ScreenCanvas("NotifiManager", 120);  // over everything, tips included
  auto* source = e->Add<engine::AudioSource>();
  source->SetClip(NoticeChime());
  auto& root = e->transformAs<UiTransform>();
  // Resting just above the top edge; the slide of 237 brings it into view.
  UiTransform& banner = Ui("notifi", &root, {0, 110}, {920, 200}, {0.5f, 1});
  UiTransform& bg = Stretch("notifibg_img", &banner);
  Fill(bg, Hex(kNight, 0.92f), RoundedRect("ComResources/UI/NoticeCard", 96, 40));
  Fill(Ui("Bolt", &banner, {-380, 0}, {110, 110}), Color::White(), Bolt("ComResources/UI/TiliBolt"), false)
      .SetHitTestable(false);
  Label(banner, "Text", {50, 0}, {760, 150}, 44, Color::White(), true, "Level passed!");
  auto* manager = e->Add<NotifiManager>();
  manager->notifi = &banner;
  // Quick start, soft landing.
  manager->curve = engine::EaseCurve({{0, 0, 0, 2.2f}, {0.6f, 0.95f, 0.5f, 0.5f}, {1, 1, 0, 0}});
  return e;
}

engine::Entity* BuildAdWrapper() {
  engine::Entity* e = ScreenCanvas("ADMgr", 110);  // over the panels and tips, under the banner
  auto& root = e->transformAs<UiTransform>();
  UiTransform& wait = Stretch("loadImg", &root);
  Fill(wait, Color(0, 0, 0, 0.55f));  // blocks taps while the video loads
  UiTransform& card = Ui("Card", &wait, {0, 0}, {320, 320});
  Fill(card, Hex(kCard), RoundedRect("ComResources/UI/AdCard", 128, 48)).SetHitTestable(false);
  Fill(Ui("Play", &card, {0, 0}, {160, 160}), Color::White(), Play("ComResources/UI/AdPlay"), false)
      .SetHitTestable(false);
  wait.entity().SetActive(false);
  e->Add<ADMgr>()->loadImg = &wait.entity();
  e->Add<AfController>();
  return e;
}

}  // namespace

void RegisterStaminaTemplates() {
  engine::Templates::Register(kStaminaBarTemplate, [] { return BuildStaminaMeter(); });
  engine::Templates::Register(kNoticeBannerTemplate, [] { return BuildNoticeBanner(); });
  engine::Templates::Register(kAdWrapperTemplate, [] { return BuildAdWrapper(); });
}

}  // namespace content
