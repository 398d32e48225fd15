#include "content/templates/ShootingScreenTemplate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/art/ShootingPictures.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/ModeCaption.h"
#include "content/kit/UiKit.h"
#include "content/templates/ShootingScreenFever.h"
#include "content/templates/ShootingTemplates.h"
#include "content/templates/SuperGunDropDownTemplate.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiTransform.h"
#include "foundation/GameManager.h"
#include "foundation/PanelType.h"
#include "foundation/SaveDataCom.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"
#include "shooting/play/SliderBlood.h"

namespace content {

namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::UiTransform;

const kit::Layout& L() { return kit::Layout::Of("ShootingScreen"); }

// Every picture of the screen lets taps through to the touch surface under it.
Image& Picture(UiTransform& t, const Color& color) {
  Image& image = kit::Fill(t, color);
  image.SetHitTestable(false);
  return image;
}

// A picture of the catalogue on the entity, tinted by `color` unless it has its own colours.
Image& Worn(UiTransform& t, const Color& color, const std::string& picture) {
  Image& image = Picture(t, color);
  const WidgetPicture pic = PictureFor(picture, static_cast<int>(std::max(t.sizeDelta().x, t.sizeDelta().y)));
  image.SetSprite(pic.sprite);
  if (pic.sprite && pic.sprite->border().x > 0) image.SetType(Image::Type::Sliced);
  if (pic.kind == PictureKind::Coloured) image.SetColor(Color(1, 1, 1, color.a));
  return image;
}

// A bar of `color` over a dark track, filling from the left.
engine::ui::Slider& Bar(UiTransform& parent, const std::string& name, const Color& color) {
  UiTransform& bar = kit::Stretch(&parent, name);
  UiTransform& fill = kit::Stretch(&bar, "Fill");
  Worn(fill, color, "ComResources/UI/Bar");
  engine::ui::Slider& slider = kit::ReadingBar(bar, fill);
  slider.SetValue(1);
  return slider;
}

// A small caption of a figure, its words by the kind of level; it shows and hides with the figure.
void Captioned(UiTransform& figure, const std::string& row, std::array<std::string, 3> keys,
               engine::ui::TextAnchor alignment) {
  engine::ui::Text& caption = kit::Label(figure, L()[row], 32, Hex(palette::kWhite));
  caption.SetAlignment(alignment);
  caption.entity().Add<ModeCaption>()->keys = std::move(keys);
}

// The level badges either side of the wave progress, the titles above them, the score, the best
// score and the diamonds won.
void TopBand(UiTransform& root) {
  const auto badge = Registered("UI/Shooting/Badge", [] { return RoundedRect("UI/Shooting/Badge", 96, 48); });
  UiTransform& passed = kit::Node(&root, L()["LevelPassed"]);
  Picture(passed, Hex(palette::kGold)).SetSprite(badge);
  kit::Caption(kit::Stretch(&passed, "currentLevelText"), 52, Hex(palette::kWhite), kit::Verbatim("1"));
  UiTransform& next = kit::Node(&root, L()["LevelNext"]);
  Picture(next, Hex(palette::kGold)).SetSprite(badge);
  kit::Caption(kit::Stretch(&next, "nextLevelText"), 52, Hex(palette::kWhite), kit::Verbatim("2"));
  UiTransform& track = kit::Node(&root, L()["NotTooSlider"]);
  Worn(track, Hex(palette::kInk, 0.7f), "ComResources/UI/Bar");
  Bar(track, "Track", Hex(palette::kGrey, 0.5f));
  Bar(track, "HasPassedSlider", Hex(palette::kGold)).SetValue(0);
  UiTransform& normal = kit::Node(&root, L()["title_Normal"]);
  kit::Caption(normal, 40, Hex(palette::kWhite), kit::Key("LEVEL"));
  UiTransform& rally = kit::Node(&root, L()["title_Rally"]);
  kit::Caption(rally, 40, Hex(palette::kWhite), kit::Key("TitleBest"));
  // The modes with a best score show it; a scene of no mode (the free-move one) keeps the level's.
  rally.entity().SetActive(false);
  engine::ui::Text& score = kit::Label(root, L()["scoreText"], 64, Hex(palette::kWhite), kit::Verbatim("0"));
  // The figure stands at the foot of its box, its caption above it inside the box.
  score.SetAlignment(engine::ui::TextAnchor::LowerCenter);
  // The arena paints the figure green or red over the level: a black outline keeps it readable.
  if (auto* edge = score.entity().Get<engine::ui::Outline>()) edge->SetEffectColor(Hex(palette::kBlack));
  // What the figures count: the distance run or the arena's score, and the best of them.
  Captioned(score.entity().transformAs<UiTransform>(), "scoreText/Caption", {"", "Distance", "Score"},
            engine::ui::TextAnchor::MiddleCenter);
  engine::ui::Text& best = kit::Label(root, L()["bestScoreText"], 40, Hex(palette::kGold), kit::Verbatim("0"));
  Captioned(best.entity().transformAs<UiTransform>(), "bestScoreText/Caption", {"", "Best", "Best"},
            engine::ui::TextAnchor::MiddleRight);
  UiTransform& diamonds = kit::Node(&root, L()["DiamondParent"]);
  Worn(kit::Node(&diamonds, L()["DiamondParent/Icon"]), Hex(palette::kWhite), "ComResources/UI/Diamond");
  kit::Label(diamonds, L()["DiamondParent/Count"], 44, Hex(palette::kWhite), kit::Verbatim("0"));
  kit::Label(root, L()["fresherGuidanceText"], 52, Hex(palette::kGold), kit::Words());
}

// The gun-change button and the super-gun drop-down at the bottom corners, the charge icons above the latter,
// and the settings switch at the top right that shows the sound and vibration switches.
void Buttons(UiTransform& root) {
  kit::IconButton(root, L()["ChangeGun"], kit::Key("GUNS"), Hex(palette::kBlue), 34);
  SuperGunDropDown(root, L()["SkillButton"]);
  UiTransform& icons = kit::Node(&root, L()["Bullets"]);
  auto* row = icons.entity().Add<engine::ui::HorizontalLayoutGroup>();
  row->SetSpacing(8);
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  for (int i = 0; i < 4; ++i) {
    UiTransform& icon = kit::Node(&icons, L()["Bullets/Bullet"]);
    Picture(icon, Hex(palette::kGold)).SetSprite(Registered("UI/Shooting/Charge", [] {
      return RoundedRect("UI/Shooting/Charge", 32, 8);
    }));
  }
  // A round gear button, its caption across the foot of the face.
  UiTransform& settings = kit::Tile(root, L()["settingButton"], Hex(palette::kIndigo), true);
  kit::Label(settings, L()["settingButton/Text"], 28, Hex(palette::kWhite), kit::Key("SET"));
  settings.entity().Add<engine::ui::Toggle>();
  UiTransform& switches = kit::Node(&root, L()["Switches"]);
  switches.entity().SetActive(false);
  const struct {
    const char* row;
    const char* onText;
    const char* offText;
    bool volume;
  } kSwitches[] = {{"Switches/Volume", "SOUND", "MUTED", true}, {"Switches/Vibrate", "BUZZ", "STILL", false}};
  for (const auto& sw : kSwitches) {
    UiTransform& button = kit::Tile(switches, L()[sw.row], Hex(palette::kCard), true);
    Worn(button, Hex(palette::kCard), "ComResources/UI/Card").SetHitTestable(true);
    // Each state its caption at the foot and its symbol above it.
    const float side = button.sizeDelta().x;
    const kit::Placement face{"On", {0.5f, 0.5f}, {0, -side * 0.3f}, {side - 12, side * 0.3f}};
    const kit::Placement symbol{"Icon", {0.5f, 0.5f}, {0, side * 0.45f}, {side * 0.5f, side * 0.5f}};
    for (const bool on : {true, false}) {
      kit::Placement caption = face;
      caption.name = on ? "On" : "Off";
      engine::ui::Text& text = kit::Label(button, caption, 28, Hex(on ? palette::kGreen : palette::kRed),
                                          kit::Key(on ? sw.onText : sw.offText));
      const std::string name = std::string("UI/Shooting/") + (sw.volume ? "Speaker" : "Phone") + (on ? "On" : "Off");
      auto picture = sw.volume ? SpeakerPicture(name, 96, on) : PhonePicture(name, 96, on);
      kit::Picture(*text.uiTransform(), symbol, picture, Hex(palette::kWhite));
    }
  }
}

// The cell grid starts with one cell (a grey heart with its red fill); the screen copies it.
void HitPointCells(UiTransform& root) {
  UiTransform& grid = kit::Node(&root, L()["PlayerHpGrid"]);
  auto* layout = grid.entity().Add<engine::ui::HorizontalLayoutGroup>();
  layout->SetSpacing(14);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  const auto cellPicture = Registered("UI/Shooting/HpCell", [] { return RoundedRect("UI/Shooting/HpCell", 64, 16); });
  UiTransform& cell = kit::Node(&grid, L()["PlayerHpGrid/Cell"]);
  Picture(cell, Hex(palette::kGrey)).SetSprite(cellPicture);
  Image& fill = Picture(kit::Stretch(&cell, "Red"), Hex(palette::kRed));
  fill.SetSprite(cellPicture);
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  // The bar an earlier screen showed; kept hidden.
  UiTransform& bar = kit::Node(&root, L()["PlayerHpBar"]);
  for (auto [name, ink] : {std::pair{"Red", palette::kGold}, std::pair{"Fill", palette::kRed}}) {
    Image& image = Picture(kit::Stretch(&bar, name), Hex(ink));
    image.SetSprite(cellPicture);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
  }
  bar.entity().SetActive(false);
}

void TargetBar(UiTransform& root) {
  UiTransform& bg = kit::Node(&root, L()["TargetHpBG"]);
  Worn(bg, Hex(palette::kInk, 0.7f), "ComResources/UI/Bar");
  Bar(bg, "MidHp", Hex(palette::kGold, 0.8f));
  engine::ui::Slider& top = Bar(bg, "TopHp", Hex(palette::kRed));
  // Over the red fill, notches a tenth of the full bar apart: cut at the bar's value, never
  // squeezed, so they stand still while the bar drains.
  if (auto* fill = dynamic_cast<UiTransform*>(top.transform().Child("Fill"))) {
    auto* notches = kit::Stretch(fill, "Blood").entity().Add<SliderBlood>();
    notches->SetTexture(MakeTexture(BloodNotchesPicture("UI/Shooting/BloodNotches")));
    notches->SetHitTestable(false);
  }
}

// A cross of four ticks around a dot at the screen centre, where the shot's ray goes.
void Aim(UiTransform& root) {
  UiTransform& aim = kit::Node(&root, L()["ImageAim"]);
  for (const char* part : {"Dot", "Up", "Down", "Left", "Right"})
    Worn(kit::Node(&aim, L()[std::string("ImageAim/") + part]), Hex(palette::kWhite, 0.95f), "ComResources/UI/Bar");
  // The fire mark flashes over the cross on every hit and fades.
  UiTransform& fire = kit::Node(&root, L()["ImageFire"]);
  Picture(fire, Color(1, 1, 1, 0)).SetSprite(Registered("UI/Shooting/Fire", [] {
    return RoundedRect("UI/Shooting/Fire", 64, 32);
  }));
}

// The sniper's scope: a dark frame around a clear circle with a fine cross, and the count-down
// ring under it; both hidden until an aim.
void Scope(UiTransform& root) {
  UiTransform& scope = kit::Node(&root, L()["ImageScope"]);
  Picture(scope, Hex(palette::kWhite)).SetSprite(Registered(ScopePicture("UI/Shooting/Scope")));
  scope.entity().SetActive(false);
  UiTransform& ring = kit::Node(&root, L()["ScopeAmount"]);
  Image& fill = Worn(ring, Hex(palette::kGold, 0.9f), "ComResources/UI/Bar");
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  ring.entity().SetActive(false);
}

// What the screen holds beyond its widgets, for the runner's dump.
void DumpScreen(const engine::Entity& e, nlohmann::json& out) {
  const auto* screen = e.Get<ShootingUI>();
  if (!screen) return;
  const GameManager* manager = GameManager::instance.Get();
  const SaveDataCom& save = SaveDataCom::Instance();
  const Player* player = Player::_instance.Get();
  const engine::Entity* superGun = player ? player->superGun.Get() : nullptr;
  out["shootingUI"] = {{"isBlocked", screen->isBlocked},
                       {"canClickSkill", screen->canClickSkill},
                       {"encourageCount", screen->_EncourageCount},
                       {"combo", screen->_Combo},
                       {"lagRunning", screen->LagRunning()},
                       {"trailGunId", manager ? manager->TrailGunId : -1},
                       {"openTryGunLv", save.OpenTryGunLv},
                       {"shootingNowStep", save.ShootingNowStep},
                       {"barrierWarned", save.ShootingPassLoseBlend},
                       {"superGunCharges", save.ShootingBullet},
                       {"usingSuperGun", player && player->isUsingSuperGun},
                       {"superGun", superGun ? nlohmann::json(superGun->name()) : nlohmann::json()}};
}

engine::Entity* BuildShootingScreen() {
  const std::string name = GamEnum::NameOf(GamEnum::PanelType::MainUI);
  UiTransform& root = kit::Stretch(nullptr, name);
  engine::Entity* e = &root.entity();
  e->Add<engine::ui::UiGroup>();
  auto* screen = e->Add<ShootingUI>();
  TopBand(root);
  HitPointCells(root);
  TargetBar(root);
  Aim(root);
  Scope(root);
  Buttons(root);
  UiTransform& blood = kit::Stretch(&root, "PlayerBlood");
  Picture(blood, Color(1, 1, 1, 0)).SetSprite(Registered(BloodVignettePicture("UI/Shooting/Blood")));
  FeverAndArenaWidgets(root);
  screen->BindFields();
  return e;
}
}  // namespace

void RegisterShootingScreen() {
  RegisterShootingPopups();
  for (const char* screen : {"ShootingScreen", "ShootingFever"}) kit::RegisterLayoutPictures(screen);
  engine::DumpFields::Register("shooting", DumpScreen);
  engine::Templates::Register(std::string(kPanelFolder) + "/" + GamEnum::NameOf(GamEnum::PanelType::MainUI),
                              BuildShootingScreen);
  RegisterFeverTemplates();
}

}  // namespace content
