#include "content/templates/TipsTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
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
using namespace palette;

std::shared_ptr<engine::Sprite> Icon(const std::string& name, int kind) {
  return MakePicture(TicketPicture(name, kind));
}

const kit::Layout& L() { return kit::Layout::Of("Tips"); }

std::shared_ptr<engine::Sprite> PlayIcon() { return VideoIcon(); }

// The toast: a dark rounded card with a white outlined text.
engine::Entity* BuildTipsItem(UiTransform* parent) {
  UiTransform& root = kit::Node(parent, L()["TipsItem"]);
  kit::Fill(root, Hex(kShade, 0.85f), RoundedRect("ComResources/Tips/ToastCard", 96, 40)).SetHitTestable(false);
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
    kit::Label(face, L()[row + "/Text"], 44, Hex(kWhite), caption);
}

engine::ui::Button& MakeButton(UiTransform& parent, const std::string& row, unsigned color, const kit::Words& caption) {
  UiTransform& t = kit::SpriteButton(parent, L()[row], Hex(color), RoundedRect("ComResources/Tips/Button", 96, 36));
  Mark(t, row, caption, Hex(kWhite));
  return *t.entity().Get<engine::ui::Button>();
}

// The video offer: a dimmed backdrop over the whole screen and a light rounded card with a
// title band, the missing item's icon, the reward text and a green watch button.
engine::Entity* BuildTipsAd(UiTransform* parent) {
  kit::PanelFrame frame = kit::Panel(parent, "TipsAd", L(), "ComResources/Tips/");
  UiTransform& card = *frame.card;
  auto& icon = kit::Fill(kit::Node(&card, L()["TipsAd/Card/RewardImage"]), Hex(kWhite));
  icon.SetHitTestable(false);
  engine::ui::Text& reward = kit::Label(card, L()["TipsAd/Card/Reward"], 44, Hex(kInk), kit::Words(), false);

  engine::ui::Button& watch = MakeButton(card, "TipsAd/Card/Adbtn", kGreen, kit::Words());
  // The grey look of the watch button while no video is ready; it is no button of its own.
  UiTransform& grayFace = kit::Node(&card, L()["TipsAd/Card/GrayBtn"]);
  kit::Fill(grayFace, Hex(kGrey), RoundedRect("ComResources/Tips/ButtonGrey", 96, 36));
  Mark(grayFace, "TipsAd/Card/GrayBtn", kit::Words(), Hex(kMist));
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
  ad->Coin = PictureNamed("ComResources/Tips/Coin");
  ad->Diamond = PictureNamed("ComResources/Tips/Diamond");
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
