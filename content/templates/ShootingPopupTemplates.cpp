/*
 * Builds three small popups of the shooting scenes, the praise word with its score, the floating
 * numbers and the trial gun offer, and registers their builders. Each builder reads its rows from
 * one layout table and returns a root that carries the popup's component. The praise and offer
 * builders fill the component's fields directly, whereas the floating numbers are left as named
 * children under the root.
 */
#include <string>

#include "content/art/Palette.h"
#include "content/art/Shapes.h"
#include "content/kit/FadeWith.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/ShootingScreenTemplate.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shooting/play/EncourageLanguage.h"
#include "shooting/play/LoseHpHud.h"
#include "shooting/play/SamplePanel.h"

namespace content {

namespace {
using kit::UiTransform;

const kit::Layout& L() { return kit::Layout::Of("ShootingPopups"); }

// A word over the aim and the score it earned under it; neither takes the pointer.
engine::Entity* BuildEncouragePanel() {
  // The root has no parent here and is placed by its row, not stretched over the canvas.
  UiTransform& root = kit::Node(nullptr, L()["EncouragePanel"]);
  auto* panel = root.entity().Add<EncourageLanguage>();
  panel->encourageLang = &kit::Label(root, L()["EncouragePanel/encourageLang"], 96, Hex(palette::kGold));
  panel->encourageScore =
      &kit::Label(root, L()["EncouragePanel/encourageScore"], 64, Hex(palette::kWhite), kit::Words());
  return &root.entity();
}

// The floating numbers: three hidden templates and the pool with its four markers.
engine::Entity* BuildLoseHp() {
  UiTransform& root = kit::Node(nullptr, L()["LoseHp"]);
  // Each row pairs with the colour of its number: red for Hud, green for Score, gold for Combo.
  // The texts stay empty and inactive, since they serve as patterns for the numbers that are
  // shown.
  for (const auto& [row, color] : {std::pair{"LoseHp/Hud", palette::kRed}, std::pair{"LoseHp/Score", palette::kGreen},
                                   std::pair{"LoseHp/Combo", palette::kGold}}) {
    engine::ui::Text& tpl = kit::Label(root, L()[row], 72, Hex(color), kit::Words());
    tpl.entity().SetActive(false);
  }
  // The arena's points for a hit say what they are, and fade with their number.
  if (engine::Transform* score = root.Child("Score")) {
    // Hung on the Score text itself, so it belongs to that pattern and follows it when it is shown
    // or hidden. If the row gives no child named "Score", the caption is left out.
    engine::ui::Text& caption =
        kit::Label(score->entity().transformAs<UiTransform>(), L()["LoseHp/Score/Caption"], 32, Hex(palette::kWhite));
    kit::Say(caption, kit::Key("Score")).entity().Add<FadeWith>();
  }
  UiTransform& pool = kit::Node(&root, L()["LoseHp/Pool"]);
  for (const char* marker : {"Left", "Right", "Mid", "Top"})
    kit::Node(&pool, L()[std::string("LoseHp/Pool/") + marker]);
  // Added last, when the patterns and the pool with its markers are already in place. No field is
  // set here, so the names of those children matter.
  root.entity().Add<LoseHpHud>();
  return &root.entity();
}

// The offer card: the gun's picture, its level, power and name, "TRY IT" and "NO THANKS".
engine::Entity* BuildSamplePanel() {
  // kit::Panel makes the root, the card and the title; the frame gives pointers to the root, for
  // the component, and the card, for the contents.
  const kit::PanelFrame frame =
      kit::Panel(nullptr, "SamplePanel", L(), "ComResources/UI/Sample", kit::Key("TRIAL GUN"));
  auto* panel = frame.root->entity().Add<SamplePanel>();
  UiTransform& card = *frame.card;
  UiTransform& picture = kit::Node(&card, L()["SamplePanel/Card/GunSprite"]);
  // White with no sprite until the offered gun's picture is set through the field.
  panel->GunSprite = &kit::Fill(picture, Hex(palette::kWhite));
  panel->GunSprite->SetHitTestable(false);
  panel->text_GunLv =
      &kit::Label(card, L()["SamplePanel/Card/text_GunLv"], 44, Hex(palette::kInk), kit::Verbatim("Lv.1"), false);
  panel->text_GunPower =
      &kit::Label(card, L()["SamplePanel/Card/text_GunPower"], 40, Hex(palette::kInk), kit::Words(), false);
  panel->text_GunName =
      &kit::Label(card, L()["SamplePanel/Card/text_GunName"], 48, Hex(palette::kIndigo), kit::Words(), false);
  // The panel keeps the entities of both buttons, not their Button components.
  panel->btn_Get =
      &kit::IconButton(card, L()["SamplePanel/Card/btn_Get"], kit::Key("TRY IT"), Hex(palette::kGreen), kit::kButtonFont).entity();
  panel->btn_Close =
      &kit::IconButton(card, L()["SamplePanel/Card/btn_Close"], kit::Key("NO THANKS"), Hex(palette::kGrey), kit::kButtonFont).entity();
  return &frame.root->entity();
}

}  // namespace

// The first two popups go under kPanelFolder and the offer under kComPanelFolder, so a caller has
// to ask for each by the right folder.
void RegisterShootingPopups() {
  const std::string folder(kPanelFolder);
  engine::Templates::Register(folder + "/EncouragePanel", BuildEncouragePanel);
  engine::Templates::Register(folder + "/LoseHp", BuildLoseHp);
  engine::Templates::Register(std::string(kComPanelFolder) + "/SamplePanel", BuildSamplePanel);
}

}  // namespace content
