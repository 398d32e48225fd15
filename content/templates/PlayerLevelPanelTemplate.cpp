/*
 * Builds the level-up panel as one tree and registers the builder under the panel's path. The
 * builder adds the PlayerLevelPanel component to the root first, then makes each part from its
 * layout row and stores the ones the panel drives in the component's fields. Small helpers cover
 * the repeated shapes: a rounded background, an icon, a reward row and a captioned button. Parts
 * that should not show at first are switched off while being built, and the texts for level and
 * amounts are starting values.
 */
#include "content/templates/PlayerLevelPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelPictures.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/PlayerLevelPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr float kPi = 3.14159265f;

const kit::Layout& L() { return kit::Layout::Of("PlayerLevelPanel"); }
// Layout rows are keyed by the full path from the panel's root: Row("BG/Star") gives
// "PlayerLevelPanel/BG/Star".
std::string Row(const std::string& row) { return "PlayerLevelPanel/" + row; }

std::shared_ptr<engine::Sprite> Star() { return Registered(LevelStarPicture("ComResources/UI/LevelStar")); }
std::shared_ptr<engine::Sprite> Gem() { return Registered(LevelGemPicture("ComResources/UI/LevelGem")); }
std::shared_ptr<engine::Sprite> Rays() { return Registered(LevelRaysPicture("ComResources/UI/LevelRays")); }
std::shared_ptr<engine::Sprite> SpaceMark() { return Registered(LevelSpacePicture("ComResources/UI/LevelSpace")); }

// The radius is part of the sprite's name, so each radius has its own picture: 30 gives
// "LevelRound30", 90 wide, and 40 gives "LevelRound40", 120 wide. Without it in the name, two
// radii would claim the same entry.
engine::ui::Image& Rounded(UiTransform& t, unsigned color, bool touch, int radius = 30) {
  engine::ui::Image& image =
      kit::Fill(t, Hex(color), RoundedRect("ComResources/UI/LevelRound" + std::to_string(radius), radius * 3, radius));
  image.SetHitTestable(touch);
  return image;
}

engine::ui::Image& Icon(UiTransform& parent, const std::string& row, std::shared_ptr<engine::Sprite> sprite) {
  auto& image = kit::Fill(kit::Node(&parent, L()[row]), Hex(kWhite), std::move(sprite), false);
  // Icons lie on top of buttons and rows, so they must not take the touch meant for what is
  // beneath them.
  image.SetHitTestable(false);
  image.SetPreserveAspect(true);
  return image;
}

// A reward row: its icon (the award object) with the amount as the icon's child.
engine::Entity* RewardRow(UiTransform& parent, const std::string& row, const std::string& award,
                          const std::string& text, std::shared_ptr<engine::Sprite> sprite, unsigned color) {
  UiTransform& line = kit::Node(&parent, L()[row]);
  Rounded(line, kDeep, false, 40);
  // The amount hangs under the icon and the icon's entity is returned, so switching the award off
  // takes its amount along while the row's background remains. The layout path grows the same way,
  // for example "BG/CoinRow/coinsAward/CoinsText" below the panel's name.
  UiTransform& icon = Icon(line, row + "/" + award, std::move(sprite)).entity().transformAs<UiTransform>();
  auto& amount = kit::Label(icon, L()[row + "/" + award + "/" + text], 60, Hex(color), kit::Verbatim("+0"));
  amount.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return &icon.entity();
}

engine::ui::Button& Button(UiTransform& parent, const std::string& row, unsigned color, const kit::Words& caption) {
  UiTransform& t = kit::Node(&parent, L()[row]);
  // The background is made touchable here, unlike that of the reward rows, because the Button
  // added below needs something to receive the press.
  Rounded(t, color, true);
  kit::ButtonCaption(t, L()[row + "/Text"], caption);
  return *t.entity().Add<engine::ui::Button>();
}

// Returns its argument, so a part can be built, switched off and stored in a single expression.
engine::Entity* Hidden(engine::Entity* e) {
  e->SetActive(false);
  return e;
}

engine::Entity* BuildPlayerLevelPanel() {
  UiTransform& root = kit::Stretch(nullptr, "PlayerLevelPanel");
  kit::Fill(root, Hex(kBlack, kDim));
  auto* panel = root.entity().Add<PlayerLevelPanel>();

  // The card keeps its top edge where it is when its height changes with the reward.
  UiTransform& bg = kit::Node(&root, L()[Row("BG")]);
  bg.SetPivot({0.5f, 1});
  Rounded(bg, kCard, true, 40);
  panel->BG = &bg;
  // The effect parts go into the particle list in a fixed order: the rays first, then Sparkle1 and
  // Sparkle2. All three start hidden. The rays are also the card's first child, which keeps them
  // behind the title, star and rows made later.
  panel->particle.emplace_back(Hidden(&Icon(bg, Row("BG/Rays"), Rays()).entity()));
  UiTransform& band = kit::Node(&bg, L()[Row("BG/TitleBand")]);
  Rounded(band, kit::kTitleBand, false);
  kit::Title(band, L()[Row("BG/TitleBand/Title")], kit::Key("LEVEL UP!"));
  kit::Label(bg, L()[Row("BG/Caption")], 36, Hex(kWhite), kit::Key("PLAYER LEVEL"));
  UiTransform& star = Icon(bg, Row("BG/Star"), Star()).entity().transformAs<UiTransform>();
  // The level is a child of the star, so it moves and scales with it.
  panel->text_Level = &kit::Label(star, L()[Row("BG/Star/text_Level")], 84, Hex(kWhite), kit::Verbatim("2"));
  for (const char* name : {"Sparkle1", "Sparkle2"})
    panel->particle.emplace_back(Hidden(&Icon(bg, Row(std::string("BG/") + name), Star()).entity()));

  panel->coinsAward = RewardRow(bg, Row("BG/CoinRow"), "coinsAward", "CoinsText",
                                Disc("ComResources/UI/LevelCoin", 96, 8, Hex(kGold), Hex(kDarkGold)), kGold);
  panel->diamondAward = RewardRow(bg, Row("BG/DiamondRow"), "diamondAward", "DiamondText", Gem(), kCyan);

  // The holder carries two buttons stretched over the same place: the green one that plays the
  // video and the grey one that stands in while none is loaded. The panel can hide the pair
  // through AdBtn or swap them through btn_Ad and btn_AdGray.
  UiTransform& holder = kit::Node(&bg, L()[Row("BG/AdBtn")]);
  panel->AdBtn = &holder.entity();
  UiTransform& ad = kit::Stretch(&holder, "btn_Ad");
  Rounded(ad, kGreen, true);
  Icon(ad, Row("BG/AdBtn/btn_Ad/Mark"), VideoIcon());
  kit::ButtonCaption(ad, L()[Row("BG/AdBtn/btn_Ad/Text")], kit::Key("DOUBLE  x2"));
  panel->btn_Ad = ad.entity().Add<engine::ui::Button>();
  UiTransform& gray = kit::Stretch(&holder, "btn_AdGray");
  // The grey face takes touches but gets no Button, so a press on it ends there and starts
  // nothing.
  Rounded(gray, kGrey, true);
  kit::Caption(kit::Stretch(&gray, "Text"), kit::kButtonFont, Hex(kit::kButtonInk), kit::Key("LOADING VIDEO..."));
  panel->btn_AdGray = Hidden(&gray.entity());
  panel->btn_Get = &Button(bg, Row("BG/btn_Get"), kBlue, kit::Key("COLLECT"));
  // The same object as btn_Get, held as an entity so that it can be shown and hidden as a whole.
  panel->GetBtn = &panel->btn_Get->entity();

  // The space row stands on the panel, not on the card, and is shown through itself.
  UiTransform& space = kit::Node(&root, L()[Row("Bg (1)")]);
  Rounded(space, kDeep, false, 40);
  // The panel gets the icon only; the "+1" and the caption are children of the row, not of the
  // icon.
  panel->spaceAward = &Icon(space, Row("Bg (1)/spaceAward"), SpaceMark()).entity();
  kit::Label(space, L()[Row("Bg (1)/SpaceText")], 60, Hex(kGreen), kit::Verbatim("+1"));
  kit::Label(space, L()[Row("Bg (1)/Caption")], 36, Hex(kWhite), kit::Key("BOARD SPACE"));
  return &root.entity();
}

}  // namespace

void RegisterPlayerLevelPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/PlayerLevelPanel", BuildPlayerLevelPanel);
}

}  // namespace content
