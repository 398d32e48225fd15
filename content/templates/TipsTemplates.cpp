#include "content/templates/TipsTemplates.h"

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
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/TipsAd.h"
#include "foundation/TipsItem.h"
#include "foundation/TipsManager.h"

namespace content {
namespace {

using engine::Color;
using engine::ui::UiTransform;
using kit::Paint;
using namespace palette;

// A ticket: red for rally (kind 2), gold for arena (kind 3), notched at both ends.
std::shared_ptr<engine::Sprite> Icon(const std::string& name, int kind) {
  const int size = 128;
  auto tex = std::make_shared<engine::Texture>(name, size, size, [=](engine::Texture& pic) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float px = x + 0.5f - size / 2.0f, py = y + 0.5f - size / 2.0f;
        // A rounded strip with a notch at each end.
        const float dx = std::max(std::fabs(px) - 50, 0.0f), dy = std::max(std::fabs(py) - 30, 0.0f);
        const float notch = std::hypot(std::fabs(px) - 58, py) - 12;
        Color c = kind == 2 ? Paint(kRed) : Paint(kGold);
        c.a = std::min(Coverage(std::hypot(dx, dy) - 6), 1 - Coverage(notch));
        pic.SetPixel(x, y, c);
      }
  });
  return std::make_shared<engine::Sprite>(name, tex);
}

const kit::Layout& L() { return kit::Layout::Of("Tips"); }

std::shared_ptr<engine::Sprite> PlayIcon() { return VideoIcon(); }

// The toast: a dark rounded card with a white outlined text.
engine::Entity* BuildTipsItem(UiTransform* parent) {
  UiTransform& root = kit::Node(parent, L()["TipsItem"]);
  kit::Fill(root, Paint(kShade, 0.85f), RoundedRect("ComResources/Tips/ToastCard", 96, 40)).SetHitTestable(false);
  engine::ui::Text& text = kit::Label(root, L()["TipsItem/Text"], 44);
  auto* item = root.entity().Add<TipsItem>();
  item->tipsText = &text;
  item->tipsOutLint = text.entity().Get<engine::ui::Outline>();
  item->selfRect = &root;
  return &root.entity();
}

// A centred white mark on a button's face: a play mark without a caption.
void Mark(UiTransform& face, const std::string& row, const kit::Words& caption, const engine::Color& tint) {
  if (caption.text().empty())
    kit::Fill(kit::Node(&face, L()[row + "/Play"]), tint, PlayIcon()).SetHitTestable(false);
  else
    kit::Label(face, L()[row + "/Text"], 44, Paint(kWhite), caption);
}

engine::ui::Button& MakeButton(UiTransform& parent, const std::string& row, unsigned color, const kit::Words& caption) {
  UiTransform& t = kit::SpriteButton(parent, L()[row], Paint(color), RoundedRect("ComResources/Tips/Button", 96, 36));
  Mark(t, row, caption, Paint(kWhite));
  return *t.entity().Get<engine::ui::Button>();
}

// The video offer: a dimmed backdrop over the whole screen and a light rounded card with a
// title band, the missing item's icon, the reward text and a green watch button.
engine::Entity* BuildTipsAd(UiTransform* parent) {
  kit::PanelFrame frame = kit::Panel(parent, "TipsAd", L(), "ComResources/Tips/");
  UiTransform& card = *frame.card;
  auto& icon = kit::Fill(kit::Node(&card, L()["TipsAd/Card/RewardImage"]), Paint(kWhite));
  icon.SetHitTestable(false);
  engine::ui::Text& reward = kit::Label(card, L()["TipsAd/Card/Reward"], 44, Paint(kInk), kit::Words(), false);

  engine::ui::Button& watch = MakeButton(card, "TipsAd/Card/Adbtn", kGreen, kit::Words());
  // The grey look of the watch button while no video is ready; it is no button of its own.
  UiTransform& grayFace = kit::Node(&card, L()["TipsAd/Card/GrayBtn"]);
  kit::Fill(grayFace, Paint(kGrey), RoundedRect("ComResources/Tips/ButtonGrey", 96, 36));
  Mark(grayFace, "TipsAd/Card/GrayBtn", kit::Words(), Paint(kMist));
  engine::Entity& gray = grayFace.entity();
  gray.SetActive(false);
  engine::ui::Button& close = *kit::CloseButton(card, L()["TipsAd/Card/closeBtn"]).entity().Get<engine::ui::Button>();

  engine::Entity* e = &frame.root->entity();
  auto* ad = e->Add<TipsAd>();
  ad->GrayBtn = &gray;
  ad->Title = frame.title;
  ad->Reward = &reward;
  ad->RewardImage = &icon;
  ad->Adbtn = &watch;
  ad->closeBtn = &close;
  // The coin and the diamond every panel shows.
  ad->Coin = CoinPicture("ComResources/Tips/Coin", 128);
  ad->Diamond = DiamondPicture("ComResources/Tips/Diamond", 128);
  ad->RallyTicket = Icon("ComResources/Tips/RallyTicket", 2);
  ad->ArenaTicket = Icon("ComResources/Tips/ArenaTicket", 3);
  icon.SetSprite(ad->Coin);
  return e;
}

engine::Entity* BuildTipsManager() {
  UiTransform& root = kit::ScreenCanvas("TipsManager", 100);  // above every panel
  BuildTipsItem(&root)->SetActive(false);
  BuildTipsAd(&root)->SetActive(false);
  root.entity().Add<TipsManager>();
  return &root.entity();
}

}  // namespace

void RegisterTipsTemplates() {
  engine::Templates::Register(kTipsItemTemplate, [] { return BuildTipsItem(nullptr); });
  engine::Templates::Register(kTipsAdTemplate, [] {
    engine::Entity* e = BuildTipsAd(nullptr);
    e->SetActive(false);
    return e;
  });
  engine::Templates::Register(kTipsManagerTemplate, [] { return BuildTipsManager(); });
}

void PlaceTipsManager() {
  if (engine::Entity* tips = engine::Templates::Get(kTipsManagerTemplate)) engine::Clone(*tips);
}

}  // namespace content
