/*
 * Builds the developer pages, one behind a password and one for setting up a level, and a canvas
 * that shows the frame rate. The two pages go through RegisterComPanel: on each build it makes the
 * page, then calls the fill function here, which adds the controls and stores them in the panel's
 * fields. The frame-rate canvas is a plain template with its own path. Within a page the order of
 * calls is also the drawing order, so whatever must cover the rest is made last.
 */
#include "content/templates/DeveloperPanelTemplates.h"

#include <algorithm>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Palette.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/scenes/ShootingScenes.h"
#include "content/templates/ComPanelTemplates.h"
#include "content/templates/FormKit.h"
#include "content/templates/ListPageKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ShowFPS.h"
#include "panels/BackDoorPanel.h"
#include "panels/ConfigPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// Above every other canvas: the frame rate shows over the panels too.
constexpr int kFpsSortOrder = 1000;
// Shared by the four drop-down lists of the set-up page.
constexpr float kOptionPitch = 130;
constexpr kit::GridShape kGunGrid{6, 16, 16};

// The first value names the root and the second is put before each key. This prefix stops at the
// panel, because the password overlay and the close button lie outside the card; the set-up's
// prefix includes "Card/", so kSetup["GunRow"] means "ConfigPanel/Card/GunRow".
constexpr kit::Rows kDoor{"BackDoorPanel", "BackDoorPanel/"};
constexpr kit::Rows kSetup{"ConfigPanel", "ConfigPanel/Card/"};

// The card's controls come first, then the password overlay on the root, then the close button.
// Moving the overlay earlier would leave the controls uncovered.
void FillBackDoorPanel(const kit::PanelPage<BackDoorPanel>& frame, BackDoorPanel& panel) {
  ListPageKit::Caption(frame.card, kDoor["Card/DiamondCaption"], 44, Hex(kViolet), "BackDoor_Diamonds", false);
  panel.addDiamondValue = &FormKit::Field(frame.card, kDoor["Card/addDiamondValue"], "BackDoor_Amount",
                                          engine::ui::TextField::ContentType::IntegerNumber, 12);
  panel.okBtn = &FormKit::Button(frame.card, kDoor["Card/okBtn"], kGreen, "UI_OK");
  panel.debugToggle = &FormKit::Check(frame.card, kDoor["Card/debugToggle"], "BackDoor_Debug");
  panel.autoComToggle = &FormKit::Check(frame.card, kDoor["Card/autoComToggle"], "BackDoor_AutoMerge");
  panel.openFpsBtn = &FormKit::Button(frame.card, kDoor["Card/openFpsBtn"], kBlue, "BackDoor_Fps");

  // The password's overlay covers the screen but the close button, drawn after it.
  UiTransform& overlay = kit::Stretch(frame.frame.root, "passwPanel");
  kit::Fill(overlay, Hex(kBlack, kDim));
  UiTransform& box = kit::Node(&overlay, kDoor["passwPanel/Card"]);
  kit::Fill(box, Hex(kPaper), PictureNamed("ComResources/UI/ListRow"));
  ListPageKit::Caption(box, kDoor["passwPanel/Card/Caption"], 48, Hex(kInk), "BackDoor_Password", false);
  panel.passwInp = &FormKit::Field(box, kDoor["passwPanel/Card/passwInp"], "BackDoor_Password",
                                   engine::ui::TextField::ContentType::Password, 40);
  panel.passwInpSureBtn = &FormKit::Button(box, kDoor["passwPanel/Card/passwInpSureBtn"], kGreen, "UI_OK");
  // The overlay is left active here, unlike the gun grid of the set-up page, so the page is
  // covered as built.
  panel.passwPanel = &overlay.entity();
  // On the root and not on the card, so the page can be closed without entering the password.
  panel.closeBtn = &ListPageKit::CloseButton(*frame.frame.root, kDoor["closeBtn"]);
}

// A caption and its control on a row of the set-up.
UiTransform& SetupRow(UiTransform& card, const std::string& row, const std::string& key) {
  // The well and its caption are found from one name: "HpRow" needs the rows "HpRow" and
  // "HpRow/Caption". The well is returned so that the caller can put its control inside it.
  UiTransform& t = ListPageKit::Well(card, kSetup[row]);
  ListPageKit::Caption(t, kSetup[row + "/Caption"], 44, Hex(kInk), key, false);
  return t;
}

engine::ui::Dropdown* Choice(UiTransform& card, const std::string& row, const std::string& key,
                             const std::string& control) {
  // The control sits in its row, but its list is given the card as parent, so the list can open
  // over the neighbouring rows. For "LevelRow" and "Level" the control's row is "LevelRow/Level"
  // and the list is named "LevelList".
  UiTransform& t = SetupRow(card, row, key);
  // Each list its own name over the same part of the card.
  kit::Placement area = kSetup["List"];
  // The placement was copied from the layout, so the new name does not change the shared "List"
  // row.
  area.name = control + "List";
  return &FormKit::Choice(t, kSetup[row + "/" + control], card, area, kOptionPitch);
}

// A window over the card with a grid of guns and its own close button. One cell is built here,
// with its button, gun picture and label, and the grid takes its cell size from the same row, so
// the two stay equal.
void GunGrid(UiTransform& card, ConfigPanel& panel) {
  UiTransform& window = kit::Node(&card, kSetup["Guns"]);
  kit::Fill(window, Hex(kMist), PictureNamed("ComResources/UI/ListView"));
  UiTransform& grid = kit::Node(&window, kSetup["Guns/GunsGrid"]);
  kit::Grid(grid, kSetup["Guns/GunsGrid/Item"].size, kGunGrid);
  UiTransform& cell = kit::Node(&grid, kSetup["Guns/GunsGrid/Item"]);
  kit::Fill(cell, Hex(kWhite), ListPageKit::Rounded("ComResources/UI/RankHead", Hex(kViolet)));
  cell.entity().Add<engine::ui::Button>();
  // No sprite is given yet: the cell is a blank until a gun's picture is set on it.
  kit::FittedPicture(cell, kSetup["Guns/GunsGrid/Item/Gun"], nullptr);
  kit::Label(cell, kSetup["Guns/GunsGrid/Item/Text"], 32, Hex(kWhite));
  panel.Guns = &window.entity();
  panel.GunsGrid = &grid;
  panel.btn_HideGuns = &ListPageKit::CloseButton(window, kSetup["Guns/btn_HideGuns"]);
  // Hidden as a whole through the window, which takes the grid and the close button with it.
  window.entity().SetActive(false);
}

void FillConfigPanel(const kit::PanelPage<ConfigPanel>& frame, ConfigPanel& panel) {
  // The highest scene number is taken, not the count of rows, so gaps in the numbering do no harm:
  // numbers 1, 2 and 5 give 5. With no rows it stays 0.
  int highest = 0;
  for (const ShootingSceneRow& row : ShootingSceneRows()) highest = std::max(highest, row.number);
  panel.MaxSceneEndIndex = highest;

  UiTransform& gunRow = SetupRow(frame.card, "GunRow", "Config_Gun");
  UiTransform& change = kit::Node(&gunRow, kSetup["GunRow/ChangeGun"]);
  kit::Fill(change, Hex(kWhite), ListPageKit::Rounded("ComResources/UI/RankHead", Hex(kViolet)));
  panel.ChangeGun = change.entity().Add<engine::ui::Button>();
  kit::FittedPicture(change, kSetup["GunRow/ChangeGun/Gun"], nullptr);

  UiTransform& hpRow = SetupRow(frame.card, "HpRow", "Config_Hp");
  engine::ui::TextField& hp =
      FormKit::Field(hpRow, kSetup["HpRow/InputHp"], "Config_Hp", engine::ui::TextField::ContentType::IntegerNumber, 6);
  // The panel is given the field's text component and not the field itself, so code that needs the
  // TextField has to reach it another way.
  panel.InputHp = hp.textComponent();
  panel.btn_FreeMove = &FormKit::Button(frame.card, kSetup["btn_FreeMove"], kPurple, "Config_FreeMove");
  panel.btn_Close = &FormKit::Button(frame.card, kSetup["btn_Close"], kRed, "Config_Cancel");
  panel.btn_Sure = &FormKit::Button(frame.card, kSetup["btn_Sure"], kGreen, "UI_OK");
  panel.btn_Sniper = &FormKit::Button(frame.card, kSetup["btn_Sniper"], kPurple, "Config_Sniper");
  // Their lists and the gun grid open over the rows, so they come last.
  panel.Level = Choice(frame.card, "LevelRow", "Config_Level", "Level");
  panel.Scene_Normal = Choice(frame.card, "NormalRow", "Config_Normal", "Scene_Normal");
  panel.Scene_Rally = Choice(frame.card, "RallyRow", "Config_Rally", "Scene_Rally");
  panel.Scene_Arena = Choice(frame.card, "ArenaRow", "Config_Arena", "Scene_Arena");
  GunGrid(frame.card, panel);
}

// The frame-rate canvas: one text at the top left, hidden; its counter starts when it is shown.
engine::Entity* BuildFpsCanvas() {
  // The canvas itself stays active and only the text is switched, so the text's entity is the one
  // to show or hide.
  UiTransform& canvas = kit::ScreenCanvas(BackDoorPanel::kFpsCanvas, kFpsSortOrder);
  kit::Placement at;
  at.name = "FPS";
  // Anchored to the top left corner, so x counts to the right and a negative y goes down. If the
  // pivot is in the middle, the text spans 30 to 330 from the left edge and 40 to 100 below the
  // top.
  at.anchor = {0, 1};
  at.position = {180, -70};
  at.size = {300, 60};
  engine::ui::Text& text = kit::Label(canvas, at, 36, Hex(kGold));
  // Switched off before ShowFPS is added, so the counter joins an inactive object and does not
  // start during the build.
  text.entity().SetActive(false);
  text.entity().Add<ShowFPS>()->text = &text;
  return &canvas.entity();
}

}  // namespace

void RegisterDeveloperPanelTemplates() {
  const std::string folder(kComPanelFolder);
  // The template argument must match the panel type that the fill function takes, and the last
  // part of the path comes from the root name in the rows.
  RegisterComPanel<BackDoorPanel>(kDoor, "ComResources/UI/BackDoorPanel", kit::Key("BackDoor_Title"),
                                  kit::Upload::AtLoading, FillBackDoorPanel);
  RegisterComPanel<ConfigPanel>(kSetup, "ComResources/UI/ConfigPanel", kit::Key("Config_Title"), kit::Upload::AtLoading,
                                FillConfigPanel);
  // Registered directly, since it has no card, title or panel component. Both the path and the
  // canvas name come from BackDoorPanel, which keeps them the same on both sides.
  engine::Templates::Register(BackDoorPanel::kFpsTemplate, BuildFpsCanvas);
}

}  // namespace content
