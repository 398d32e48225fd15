#include "content/templates/AirDropPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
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
#include "panels/AirDropPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using kit::Paint;
using namespace palette;

constexpr int kDropPixels = 256;

const kit::Layout& L() { return kit::Layout::Of("AirDrop"); }
std::string Row(const std::string& row) { return "AirDropPanel/Card/" + row; }

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float ex = bx - ax, ey = by - ay;
  const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
  return std::hypot(x - (ax + ex * t), y - (ay + ey * t));
}

// A crate with a gold ribbon hanging from a red and white parachute (rows bottom up).
std::shared_ptr<engine::Sprite> DropPicture() {
  const std::string path = "ComResources/UI/AirDropCrate";
  if (auto known = engine::SpriteRegistry::Get(path)) return known;
  auto texture = std::make_shared<engine::Texture>(path, kDropPixels, kDropPixels, [](engine::Texture& t) {
    constexpr float kCx = 128, kCanopyY = 160, kRx = 116, kRy = 84;
    const engine::Color body = Hex(kTeal);
    const engine::Color edge = engine::Color::Lerp(Hex(kTeal), Hex(kInk), 0.4f);
    for (int y = 0; y < kDropPixels; ++y)
      for (int x = 0; x < kDropPixels; ++x) {
        const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        const float nx = (fx - kCx) / kRx, ny = (fy - kCanopyY) / kRy;
        if (fy >= kCanopyY && nx * nx + ny * ny <= 1) {
          // Six panels, red and white in turn, by the angle from the canopy's centre.
          const float angle = std::atan2(ny, nx);
          const int panel = std::clamp(static_cast<int>(angle / 3.14159265f * 6), 0, 5);
          t.SetPixel(x, y, Hex(panel % 2 == 0 ? kRed : kWhite));
          continue;
        }
        const bool crate = fx >= 84 && fx < 172 && fy >= 8 && fy < 92;
        if (crate) {
          const bool rim = fx < 92 || fx >= 164 || fy < 16 || fy >= 84;
          const bool ribbon = std::fabs(fx - kCx) < 8 || std::fabs(fy - 50) < 7;
          t.SetPixel(x, y, ribbon ? Hex(kGold) : (rim ? edge : body));
          continue;
        }
        const float line = std::min({SegmentDistance(fx, fy, kCx - kRx + 4, kCanopyY, 90, 92),
                                     SegmentDistance(fx, fy, kCx, kCanopyY, kCx, 92),
                                     SegmentDistance(fx, fy, kCx + kRx - 4, kCanopyY, 166, 92)});
        if (line < 2.0f) t.SetPixel(x, y, Hex(kInk));
      }
  });
  auto sprite = std::make_shared<engine::Sprite>(path, texture);
  engine::TextureRegistry::Register(path, texture);
  engine::SpriteRegistry::Register(path, sprite);
  return sprite;
}

UiTransform& Face(UiTransform& card, const std::string& row, unsigned color) {
  UiTransform& t = kit::Node(&card, L()[Row(row)]);
  kit::Fill(t, Paint(color), RoundedRect("ComResources/UI/AirDropRound", 90, 30));
  return t;
}

engine::Entity* BuildAirDropPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "AirDropPanel", L(), "ComResources/UI/AirDropPanel", kit::Key("AIR DROP"));
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<AirDropPanel>();
  panel->btn_Close =
      kit::CloseButton(card, L()[Row("btn_Close")]).entity().Get<engine::ui::Button>();
  kit::Fill(kit::Node(&card, L()[Row("Drop")]), Paint(kWhite), DropPicture(), false).SetHitTestable(false);
  kit::Label(card, L()[Row("Info")], 38, Paint(kInk), kit::Key("A gift fell from the sky! Watch a video to open it"), false);
  panel->text_Content = &kit::Label(card, L()[Row("text_Content")], 80, Paint(kGold), kit::Words());

  UiTransform& get = Face(card, "btn_Get", kBlue);
  kit::Fill(kit::Node(&get, L()[Row("btn_Get/Icon")]), Paint(kWhite),
            DiamondPicture("ComResources/UI/PanelDiamond", 160), false)
      .SetHitTestable(false);
  kit::ButtonCaption(get, L()[Row("btn_Get/Text")],
             kit::Verbatim(std::to_string(AirDropPanel::kDiamondPrice)));
  panel->btn_Get = get.entity().Add<engine::ui::Button>();

  UiTransform& video = Face(card, "btn_Ad", kGreen);
  kit::Fill(kit::Node(&video, L()[Row("btn_Ad/Mark")]), Paint(kWhite),
            VideoIcon(), false)
      .SetHitTestable(false);
  kit::ButtonCaption(video, L()[Row("btn_Ad/Text")], kit::Key("OPEN"));
  panel->btn_Ad = video.entity().Add<engine::ui::Button>();

  UiTransform& grey = Face(card, "btn_gray", kGrey);
  kit::ButtonCaption(grey, L()[Row("btn_gray/Text")], kit::Key("LOADING VIDEO..."));
  grey.entity().SetActive(false);
  panel->btn_gray = &grey.entity();
  return &frame.root->entity();
}

}  // namespace

void RegisterAirDropPanelTemplate() {
  DropPicture();
  engine::Templates::Register(std::string(kComPanelFolder) + "/AirDropPanel", BuildAirDropPanel);
}

}  // namespace content
