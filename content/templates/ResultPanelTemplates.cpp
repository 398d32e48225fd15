/*
 * Builds the victory and defeat panels as entity trees and registers a builder for each under its
 * template path. Both builders call Frame for the backdrop and the rounded card, add the panel's
 * component to the root, then fill the component's fields with the widgets as they make them.
 * Placement comes from one layout table read by full row path, so the path strings here and the
 * rows of the table must change together. The builders also set the starting state: which groups
 * are hidden, which texts are empty and which figure is clear.
 */
#include "content/templates/ResultPanelTemplates.h"

#include <memory>
#include <string>

#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/UiKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/PanelType.h"
#include "shooting/play/LevelUpGiveCoinPanel.h"
#include "shooting/play/TryAgainUI.h"

namespace content {

namespace {
using engine::ui::Image;
using engine::ui::UiTransform;
using namespace palette;

const kit::Layout& L() { return kit::Layout::Of("ResultPanels"); }

// The gap between the replay and home buttons.
constexpr float kGridSpacing = 40;

// The card, the title band, the button faces and the count-down bar share this one picture and
// differ by tint, so a change of its name or sizes shows in both panels.
std::shared_ptr<engine::Sprite> Round() { return RoundedRect("UI/Result/Round", 96, 32); }

// A picture that lets taps through.
Image& Picture(UiTransform& t, const engine::Color& color, std::shared_ptr<engine::Sprite> sprite = nullptr) {
  Image& image = kit::Fill(t, color, std::move(sprite));
  image.SetHitTestable(false);
  return image;
}

engine::ui::Text& Line(UiTransform& parent, const std::string& row, int size, unsigned color,
                       const kit::Words& text = {}) {
  return kit::Label(parent, L()[row], size, Hex(color), text);
}

// A main button's caption, placed by the row.
engine::ui::Text& Caption(UiTransform& button, const std::string& row, const kit::Words& text = {}) {
  return kit::ButtonCaption(button, L()[row], text);
}

// The same coin and diamond the status bar shows.
std::shared_ptr<engine::Sprite> CoinDisc() { return PictureFor("ComResources/UI/Coin", 64).sprite; }
std::shared_ptr<engine::Sprite> DiamondDisc() { return PictureFor("ComResources/UI/Diamond", 64).sprite; }

// A button on a rounded face of `color`.
UiTransform& FaceButton(UiTransform& parent, const std::string& row, unsigned color) {
  UiTransform& t = kit::Node(&parent, L()[row]);
  // Filled directly and not through Picture, which would turn hit testing off and let the tap fall
  // past the button.
  kit::Fill(t, Hex(color), Round());
  t.entity().Add<engine::ui::Button>();
  return t;
}

// The backdrop over the whole canvas (it blocks the level under it) and a rounded card on it.
UiTransform& Frame(const std::string& name, const std::string& card, UiTransform*& root) {
  // Two nodes go back to the caller: the root through the reference, to carry the panel component,
  // and the card as the return value, to hold the contents. The root has no parent here.
  root = &kit::Stretch(nullptr, name);
  kit::Fill(*root, Hex(kBlack, kDim));
  // Rows are named by path: for "TryAgainUI" and "Card" the card reads "TryAgainUI/Card" and its
  // band "TryAgainUI/Card/TitleBand".
  UiTransform& c = kit::Node(root, L()[name + "/" + card]);
  kit::Fill(c, Hex(kPaper), Round());
  // Both builders fetch this node again with Child("TitleBand") and use the result at once, so it
  // must stay a direct child of the card under that name.
  UiTransform& band = kit::Node(&c, L()[name + "/" + card + "/TitleBand"]);
  Picture(band, Hex(kit::kTitleBand), Round());
  return c;
}

// One line of a result: its icon and its amount (right), with what it is (the caption `key`)
// on the amount's left, so that the two show and hide together.
engine::ui::Text& AmountLine(UiTransform& group, const std::string& at, const std::string& icon,
                             const std::string& value, const std::string& key, std::shared_ptr<engine::Sprite> sprite,
                             unsigned color) {
  // The icon is a child of the group and not of the amount, so switching the amount's entity off
  // does not by itself switch the icon off.
  Picture(kit::Node(&group, L()[at + icon]), Hex(kWhite), std::move(sprite));
  engine::ui::Text& text = Line(group, at + value, 48, color, kit::Verbatim("0"));
  text.SetAlignment(engine::ui::TextAnchor::MiddleRight);
  // The caption's parent is the amount's own transform, so its row is placed relative to the
  // amount's box and moves with it.
  engine::ui::Text& caption =
      Line(text.entity().transformAs<UiTransform>(), at + value + "/Caption", 36, kInk, kit::Key(key));
  caption.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return text;
}

// One line of the normal result, hidden until the reveal shows it.
engine::ui::Text& RevealLine(UiTransform& group, const std::string& icon, const std::string& value,
                             const std::string& key, std::shared_ptr<engine::Sprite> sprite, unsigned color,
                             bool hidden) {
  // The path is spelled out here, while BuildResultPanel composes the same one from the panel's
  // enum name; the two must stay equal. "GunIcon" and "raseCoin_Gun" read the rows ".../GunIcon",
  // ".../raseCoin_Gun" and ".../raseCoin_Gun/Caption".
  engine::ui::Text& text =
      AmountLine(group, "LevelUpGiveCoinPanel/BG/OtherLevelReward/", icon, value, key, std::move(sprite), color);
  if (hidden) text.entity().SetActive(false);
  return text;
}

// Lays two reward groups on the card, the normal one active and the arena one hidden, and puts the
// buttons on the card itself so that they do not depend on which group shows. Returns the root,
// which carries the panel component.
engine::Entity* BuildResultPanel() {
  const std::string name = GamEnum::NameOf(GamEnum::PanelType::LevelUpGiveCoinPanel);
  const std::string at = name + "/BG/";
  UiTransform* root = nullptr;
  UiTransform& bg = Frame(name, "BG", root);
  auto* panel = root->entity().Add<LevelUpGiveCoinPanel>();
  panel->BG = &bg;
  kit::Title(bg.Child("TitleBand")->entity().transformAs<UiTransform>(), L()[at + "TitleBand/Title"],
             kit::Key("VICTORY"));

  UiTransform& normal = kit::Node(&bg, L()[at + "OtherLevelReward"]);
  panel->OtherLevelReward = &normal.entity();
  // Made before the reward lines, so it is drawn under their icons and amounts; later children lie
  // over earlier ones.
  UiTransform& glow = kit::Node(&normal, L()[at + "OtherLevelReward/Eff_CoinCount"]);
  Picture(glow, engine::Color(1, 1, 1, 0.6f), Disc("UI/Result/Glow", 110, 0, Hex(kGold, 0.5f), Hex(kGold, 0)));
  glow.entity().SetActive(false);
  panel->Eff_CoinCount = &glow.entity();
  // The base coins show from the start, clear until the reveal darkens them.
  panel->coinCount = &RevealLine(normal, "CoinIcon", "coinCount", "Level reward", CoinDisc(), kInk, false);
  // Alpha 0 hides the figure but leaves its entity active. The caption is a text with a colour of
  // its own, so it can be read while the figure cannot.
  panel->coinCount->SetColor(Hex(kInk, 0));
  panel->raseCoin_Gun = &RevealLine(normal, "GunIcon", "raseCoin_Gun", "Gun bonus", CoinDisc(), kIndigo, true);
  panel->raseCoin_Level = &RevealLine(normal, "LevelIcon", "raseCoin_Level", "Level bonus", CoinDisc(), kIndigo, true);
  panel->diamondCount = &RevealLine(normal, "DiamondIcon", "diamondCount", "Diamonds", DiamondDisc(), kViolet, true);
  panel->BossCoin = &RevealLine(normal, "BossIcon", "BossCoin", "Boss hits", CoinDisc(), kIndigo, true);
  panel->doubleCount = &RevealLine(normal, "DoubleIcon", "doubleCount", "Double zone", CoinDisc(), kIndigo, true);

  UiTransform& arena = kit::Node(&bg, L()[at + "ArenaReward"]);
  panel->ArenaReward = &arena.entity();
  const std::string ar = at + "ArenaReward/";
  // No sprite is given, so the picture is plain white until one is set through the field.
  panel->ArenaGun = &Picture(kit::Node(&arena, L()[ar + "ArenaGun"]), Hex(kWhite));
  panel->gunLvName = &Line(arena, ar + "gunLvName", 44, kInk, kit::Verbatim("x 1"));
  // The arena lines come from AmountLine and not RevealLine: each is active in itself, and the
  // whole group is switched off at the end instead.
  panel->coinCount_Arena = &AmountLine(arena, ar, "CoinIcon", "coinCount_Arena", "Arena reward", CoinDisc(), kInk);
  panel->raseCoin_Gun_Arena = &AmountLine(arena, ar, "GunIcon", "raseCoin_Gun_Arena", "Gun bonus", CoinDisc(), kIndigo);
  panel->newRecordText = &Line(arena, ar + "newRecordText", 44, kViolet);
  // The field's name speaks of coins, but this line wears the diamond picture, the violet ink and
  // the "Diamonds" caption.
  panel->raseCoin_Score = &AmountLine(arena, ar, "DiamondIcon", "raseCoin_Score", "Diamonds", DiamondDisc(), kViolet);
  arena.entity().SetActive(false);

  UiTransform& get = FaceButton(bg, at + "btn_Get", kBlue);
  panel->btn_Get = get.entity().Get<engine::ui::Button>();
  panel->reward = &Caption(get, at + "btn_Get/reward");
  UiTransform& twice = FaceButton(bg, at + "btn_Double", kGreen);
  panel->btn_Double = twice.entity().Get<engine::ui::Button>();
  // The panel keeps both sprites, made at the same size, so the one AdImage can wear either
  // without a new layout. It starts with the video icon.
  panel->Ad = VideoIcon(kResultIconSize);
  panel->Free = FreeGiftIcon(kResultIconSize);
  panel->AdImage = &Picture(kit::Node(&twice, L()[at + "btn_Double/AdImage"]), Hex(kWhite), panel->Ad);
  panel->adRate = &Caption(twice, at + "btn_Double/adRate");
  // A grey face with a "..." caption and no Button component, so it has nothing to press. It
  // starts hidden, and the panel holds its entity to switch it on.
  UiTransform& gray = kit::Node(&bg, L()[at + "btn_Gray"]);
  kit::Fill(gray, Hex(kGrey), Round());
  Caption(gray, at + "btn_Gray/adRate", kit::Verbatim("..."));
  gray.entity().SetActive(false);
  panel->btn_Gray = &gray.entity();
  return &root->entity();
}

// Builds a track with a gold fill stretched over it and joins the two into a slider through
// kit::ReadingBar. Neither picture takes taps, and the value starts at 1, a full bar.
engine::ui::Slider& Countdown(UiTransform& parent, const std::string& row) {
  UiTransform& bar = kit::Node(&parent, L()[row]);
  Picture(bar, Hex(kMist), Round());
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  Picture(fill, Hex(kGold), Round());
  engine::ui::Slider& slider = kit::ReadingBar(bar, fill);
  slider.SetValue(1);
  return slider;
}

// Puts two groups on the card: CommonCon, active, with the scores and the revive offer, and
// DiamondCon, hidden, with the diamond choices. Inside CommonCon the replay and home buttons start
// hidden too, so the panel opens on the offer.
engine::Entity* BuildTryAgainPanel() {
  const std::string name = GamEnum::NameOf(GamEnum::PanelType::TryAgainUI);
  const std::string at = name + "/Card/";
  const std::string cc = at + "CommonCon/";
  UiTransform* root = nullptr;
  UiTransform& card = Frame(name, "Card", root);
  auto* panel = root->entity().Add<TryAgainUI>();
  // The title is made without words; the panel gets the text itself, so the heading can be set
  // from there.
  panel->TryAgaainnText =
      &kit::Title(card.Child("TitleBand")->entity().transformAs<UiTransform>(), L()[at + "TitleBand/TryAgaainnText"]);

  UiTransform& common = kit::Node(&card, L()[at + "CommonCon"]);
  panel->CommonCon = &common;
  // The score stands right of its caption, the best (which says what it is) right under it.
  panel->CurrentScoreText = &Line(common, cc + "CurrentScoreText", 52, kInk, kit::Verbatim("0"));
  panel->CurrentScoreText->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  Line(panel->CurrentScoreText->entity().transformAs<UiTransform>(), cc + "CurrentScoreText/Caption", 40, kInk,
       kit::Key("Score"))
      .SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  panel->MaxScoreText = &Line(common, cc + "MaxScoreText", 36, kIndigo, kit::Words());
  panel->MaxScoreText->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  // The play picture and the offer below are children of this button, so switching its entity off
  // takes the question and the count-down with it.
  UiTransform& movie = FaceButton(common, cc + "movieButton", kGreen);
  Picture(kit::Node(&movie, L()[cc + "movieButton/Play"]), Hex(kWhite), VideoIcon());
  Caption(movie, cc + "movieButton/Text", kit::Key("REVIVE"));
  panel->movieButton = movie.entity().Get<engine::ui::Button>();
  // The offer's question and its countdown stand over the button and go with it when the offer ends.
  UiTransform& offer = kit::Node(&movie, L()[cc + "movieButton/Offer"]);
  // The field takes the line's transform and not its Text, unlike the score fields above.
  panel->ReviveText = &Line(offer, cc + "movieButton/Offer/ReviveText", 52, kViolet, kit::Key("REVIVE?")).transform();
  panel->countDownSlider = &Countdown(offer, cc + "movieButton/Offer/countDownSlider");
  panel->ArenaText = &Line(common, cc + "ArenaText", 44, kInk);
  panel->ArenaText->entity().SetActive(false);

  // The background holds the grid and the grid holds the buttons, so switching this one entity
  // shows or hides the whole row.
  UiTransform& gridBg = kit::Node(&common, L()[cc + "Grid_btn_BG"]);
  Picture(gridBg, Hex(kMist, 0.6f), Round());
  panel->Grid_btn_BG = &gridBg.entity();
  UiTransform& grid = kit::Node(&gridBg, L()[cc + "Grid_btn_BG/Grid_btn"]);
  // The buttons shown stand side by side in the middle: HOME alone (no replay) is centred.
  auto* row = grid.entity().Add<engine::ui::HorizontalLayoutGroup>();
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  row->SetSpacing(kGridSpacing);
  panel->Grid_btn = &grid.entity();
  const std::string g = cc + "Grid_btn_BG/Grid_btn/";
  // The panel takes SKIP as an Image, so this face gets no Button here, unlike homeButton beside
  // it. Despite the node's name its caption key is "REPLAY".
  UiTransform& skip = kit::Node(&grid, L()[g + "SKIP"]);
  panel->SKIP = &kit::Fill(skip, Hex(kBlue), Round());
  Caption(skip, g + "SKIP/Text", kit::Key("REPLAY"));
  UiTransform& home = FaceButton(grid, g + "homeButton", kViolet);
  Caption(home, g + "homeButton/Text", kit::Key("HOME"));
  panel->homeButton = home.entity().Get<engine::ui::Button>();
  gridBg.entity().SetActive(false);

  // The three faces in this group get no Button here either. The first two are handed over as
  // Images and the last as an entity, following the types of the panel's fields.
  UiTransform& diamonds = kit::Node(&card, L()[at + "DiamondCon"]);
  const std::string dc = at + "DiamondCon/";
  UiTransform& reset = kit::Node(&diamonds, L()[dc + "DiamondReset"]);
  panel->DiamondReset = &kit::Fill(reset, Hex(kGreen), Round());
  Caption(reset, dc + "DiamondReset/Text", kit::Key("REPLAY"));
  UiTransform& twice = kit::Node(&diamonds, L()[dc + "DiamondAD"]);
  panel->DiamondAD = &kit::Fill(twice, Hex(kGreen), Round());
  Caption(twice, dc + "DiamondAD/Text", kit::Key("DOUBLE  x2"));
  UiTransform& next = kit::Node(&diamonds, L()[dc + "DiamondNexLevl"]);
  kit::Fill(next, Hex(kBlue), Round());
  Caption(next, dc + "DiamondNexLevl/Text", kit::Key("NEXT LEVEL"));
  panel->DiamondNexLevl = &next.entity();
  diamonds.entity().SetActive(false);
  panel->DiamondCon = &diamonds;
  return &root->entity();
}
}  // namespace

// Hands over the builder functions, not built panels. The same enum names give both the registered
// path and the root's name, which keeps the two in step.
void RegisterResultPanels() {
  const std::string folder = std::string(kPanelFolder) + "/";
  engine::Templates::Register(folder + GamEnum::NameOf(GamEnum::PanelType::LevelUpGiveCoinPanel), BuildResultPanel);
  engine::Templates::Register(folder + GamEnum::NameOf(GamEnum::PanelType::TryAgainUI), BuildTryAgainPanel);
}

}  // namespace content
