#include "content/templates/PlayerLevelPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/PlayerLevelPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using kit::Paint;
using namespace palette;

constexpr float kPi = 3.14159265f;

const kit::Layout& L() { return kit::Layout::Of("PlayerLevelPanel"); }
std::string Row(const std::string& row) { return "PlayerLevelPanel/" + row; }

// A generated picture, made once and kept under its name.
std::shared_ptr<engine::Sprite> Picture(const std::string& path, int size,
                                        std::function<engine::Color(float, float)> at) {
  if (auto known = engine::SpriteRegistry::Get(path)) return known;
  auto texture = std::make_shared<engine::Texture>(path, size, size, [size, at](engine::Texture& t) {
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        t.SetPixel(x, y,
                   at((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half));
  });
  auto sprite = std::make_shared<engine::Sprite>(path, texture);
  engine::TextureRegistry::Register(path, texture);
  engine::SpriteRegistry::Register(path, sprite);
  return sprite;
}

// Signed distance (in units of the half size, negative inside) to a five-pointed star with its
// points at radius 0.96 and its notches at 0.42, one point up.
float StarDistance(float px, float py) {
  float v[10][2];
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 ? 0.42f : 0.96f;
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    v[i][0] = r * std::cos(a);
    v[i][1] = r * std::sin(a);
  }
  float best = 1e9f;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const float ex = v[i][0] - v[j][0], ey = v[i][1] - v[j][1];
    const float wx = px - v[j][0], wy = py - v[j][1];
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
    if ((v[i][1] > py) != (v[j][1] > py) && px < ex * (py - v[j][1]) / ey + v[j][0]) inside = !inside;
  }
  return inside ? -best : best;
}

std::shared_ptr<engine::Sprite> Star() {
  return Picture("ComResources/UI/LevelStar", 256, [](float px, float py) {
    const float d = StarDistance(px, py) * 128;
    engine::Color c = d > -10 ? Paint(kDarkGold) : Paint(kGold);
    c.a *= Coverage(d);
    return c;
  });
}

// A cyan rhombus with a lit upper facet.
std::shared_ptr<engine::Sprite> Gem() {
  return Picture("ComResources/UI/LevelGem", 96, [](float px, float py) {
    const float d = (std::fabs(px) * 0.8f + std::fabs(py) - 0.9f) * 48;
    engine::Color c = py > 0.15f ? Paint(kIce) : Paint(kCyan);
    if (d > -4) c = Paint(kWhite);
    c.a *= Coverage(d);
    return c;
  });
}

// Faint gold rays fading out from the centre.
std::shared_ptr<engine::Sprite> Rays() {
  return Picture("ComResources/UI/LevelRays", 256, [](float px, float py) {
    const float r = std::hypot(px, py);
    const float deg = std::atan2(py, px) * 180.0f / kPi + 360.0f;
    const bool lit = std::fmod(deg, 30.0f) < 15.0f;
    return Paint(kGold, lit && r < 1 ? 0.5f * (1 - r * r) : 0);
  });
}

// A board space: the tile with a plus on it.
std::shared_ptr<engine::Sprite> SpaceMark() {
  return Picture("ComResources/UI/LevelSpace", 96, [](float px, float py) {
    const float box = (std::max(std::fabs(px), std::fabs(py)) - 0.86f) * 48;
    const bool plus =
        (std::fabs(px) < 0.12f && std::fabs(py) < 0.5f) || (std::fabs(py) < 0.12f && std::fabs(px) < 0.5f);
    engine::Color c = plus ? Paint(kWhite) : box > -6 ? Paint(kTileRim) : Paint(kTileFill);
    c.a *= Coverage(box);
    return c;
  });
}

engine::ui::Image& Rounded(UiTransform& t, unsigned color, bool touch, int radius = 30) {
  engine::ui::Image& image = kit::Fill(
      t, Paint(color), RoundedRect("ComResources/UI/LevelRound" + std::to_string(radius), radius * 3, radius));
  image.SetHitTestable(touch);
  return image;
}

engine::ui::Image& Icon(UiTransform& parent, const std::string& row, std::shared_ptr<engine::Sprite> sprite) {
  auto& image = kit::Fill(kit::Node(&parent, L()[row]), Paint(kWhite), std::move(sprite), false);
  image.SetHitTestable(false);
  image.SetPreserveAspect(true);
  return image;
}

// A reward row: its icon (the award object) with the amount as the icon's child.
engine::Entity* RewardRow(UiTransform& parent, const std::string& row, const std::string& award,
                          const std::string& text, std::shared_ptr<engine::Sprite> sprite, unsigned color) {
  UiTransform& line = kit::Node(&parent, L()[row]);
  Rounded(line, kDeep, false, 40);
  UiTransform& icon = Icon(line, row + "/" + award, std::move(sprite)).entity().transformAs<UiTransform>();
  auto& amount = kit::Label(icon, L()[row + "/" + award + "/" + text], 60, Paint(color), kit::Verbatim("+0"));
  amount.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return &icon.entity();
}

engine::ui::Button& Button(UiTransform& parent, const std::string& row, unsigned color, const kit::Words& caption) {
  UiTransform& t = kit::Node(&parent, L()[row]);
  Rounded(t, color, true);
  kit::ButtonCaption(t, L()[row + "/Text"], caption);
  return *t.entity().Add<engine::ui::Button>();
}

engine::Entity* Hidden(engine::Entity* e) {
  e->SetActive(false);
  return e;
}

engine::Entity* BuildPlayerLevelPanel() {
  UiTransform& root = kit::Stretch(nullptr, "PlayerLevelPanel");
  kit::Fill(root, Paint(kBlack, kDim));
  auto* panel = root.entity().Add<PlayerLevelPanel>();

  // The card keeps its top edge where it is when its height changes with the reward.
  UiTransform& bg = kit::Node(&root, L()[Row("BG")]);
  bg.SetPivot({0.5f, 1});
  Rounded(bg, kCard, true, 40);
  panel->BG = &bg;
  panel->particle.emplace_back(Hidden(&Icon(bg, Row("BG/Rays"), Rays()).entity()));
  UiTransform& band = kit::Node(&bg, L()[Row("BG/TitleBand")]);
  Rounded(band, kit::kTitleBand, false);
  kit::Title(band, L()[Row("BG/TitleBand/Title")], kit::Key("LEVEL UP!"));
  kit::Label(bg, L()[Row("BG/Caption")], 36, Paint(kWhite), kit::Key("PLAYER LEVEL"));
  UiTransform& star = Icon(bg, Row("BG/Star"), Star()).entity().transformAs<UiTransform>();
  panel->text_Level = &kit::Label(star, L()[Row("BG/Star/text_Level")], 84, Paint(kWhite), kit::Verbatim("2"));
  for (const char* name : {"Sparkle1", "Sparkle2"})
    panel->particle.emplace_back(Hidden(&Icon(bg, Row(std::string("BG/") + name), Star()).entity()));

  panel->coinsAward = RewardRow(bg, Row("BG/CoinRow"), "coinsAward", "CoinsText",
                                Disc("ComResources/UI/LevelCoin", 96, 8, Paint(kGold), Paint(kDarkGold)), kGold);
  panel->diamondAward = RewardRow(bg, Row("BG/DiamondRow"), "diamondAward", "DiamondText", Gem(), kCyan);

  UiTransform& holder = kit::Node(&bg, L()[Row("BG/AdBtn")]);
  panel->AdBtn = &holder.entity();
  UiTransform& ad = kit::Stretch(&holder, "btn_Ad");
  Rounded(ad, kGreen, true);
  Icon(ad, Row("BG/AdBtn/btn_Ad/Mark"), VideoIcon());
  kit::ButtonCaption(ad, L()[Row("BG/AdBtn/btn_Ad/Text")], kit::Key("DOUBLE  x2"));
  panel->btn_Ad = ad.entity().Add<engine::ui::Button>();
  UiTransform& gray = kit::Stretch(&holder, "btn_AdGray");
  Rounded(gray, kGrey, true);
  kit::Caption(kit::Stretch(&gray, "Text"), kit::kButtonFont, Paint(kit::kButtonInk), kit::Key("LOADING VIDEO..."));
  panel->btn_AdGray = Hidden(&gray.entity());
  panel->btn_Get = &Button(bg, Row("BG/btn_Get"), kBlue, kit::Key("COLLECT"));
  panel->GetBtn = &panel->btn_Get->entity();

  // The space row stands on the panel, not on the card, and is shown through itself.
  UiTransform& space = kit::Node(&root, L()[Row("Bg (1)")]);
  Rounded(space, kDeep, false, 40);
  panel->spaceAward = &Icon(space, Row("Bg (1)/spaceAward"), SpaceMark()).entity();
  kit::Label(space, L()[Row("Bg (1)/SpaceText")], 60, Paint(kGreen), kit::Verbatim("+1"));
  kit::Label(space, L()[Row("Bg (1)/Caption")], 36, Paint(kWhite), kit::Key("BOARD SPACE"));
  return &root.entity();
}

}  // namespace

void RegisterPlayerLevelPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/PlayerLevelPanel", BuildPlayerLevelPanel);
}

}  // namespace content
