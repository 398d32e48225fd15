/*
 * Supplies the builder behind the sign-in panel: registration hands FillSignInPanel to the shared
 * panel helper, which is given the layout rows, the title key and the card picture with it. The
 * fill lays the widgets under the frame's card and stores pointers to them in the SignInPanel's
 * fields, so the panel works on what is built here. Only one day is built, as the pattern in the
 * grid; parts that depend on the player's progress start hidden.
 */
#include "content/templates/SignInPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/SignInPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr kit::GridShape kDayGrid{4, 20, 20};

constexpr kit::Rows kRows{"SignInPanel", "SignInPanel/Card/"};

// One picture serves the day parts and the buttons alike, so a change of its size or corner shows
// on all of them.
std::shared_ptr<engine::Sprite> Round() { return RoundedRect("ComResources/UI/SignInRound", 96, 28); }

// A rounded part of a day: drawing only, it takes no taps.
void Rounded(UiTransform& t, unsigned color, float alpha = 1) {
  kit::Fill(t, Hex(color, alpha), Round()).SetHitTestable(false);
}

std::shared_ptr<engine::Sprite> TickPicture() { return PictureNamed("ComResources/UI/SignInTick"); }

// The day the grid copies: the frame behind its card, the day's number, its diamonds and the
// cover of a day taken.
void DayTemplate(UiTransform& grid) {
  UiTransform& item = kit::Node(&grid, kRows["SignInPool/Item"]);
  UiTransform& frame = kit::Node(&item, kRows["SignInPool/Item/Kuang"]);
  Rounded(frame, kGold);
  // Hidden in the pattern, so a copied day shows no frame until it is switched on.
  frame.entity().SetActive(false);
  Rounded(kit::Node(&item, kRows["SignInPool/Item/Bg"]), kCard);
  kit::Label(item, kRows["SignInPool/Item/DayText"], 36, Hex(kWhite));
  kit::Picture(item, kRows["SignInPool/Item/Diamond"], PictureNamed("ComResources/UI/PanelDiamond"));
  kit::Label(item, kRows["SignInPool/Item/DiamondText"], 44, Hex(kGold));
  // Added last so that it lies over the number and the diamonds. The tick is its child, so
  // switching the mask alone shows or hides both.
  UiTransform& mask = kit::Stretch(&item, "Mask");
  Rounded(mask, kBlack, kDim);
  kit::Picture(mask, kRows["SignInPool/Item/Mask/Tick"], TickPicture());
  mask.entity().SetActive(false);
}

// The order of the calls matters where widgets overlap, since later children of the card are drawn
// over earlier ones.
void FillSignInPanel(const kit::PanelPage<SignInPanel>& frame, SignInPanel& panel) {
  panel.btn_Close = &frame.Close("btn_Close");
  kit::Say(kit::Label(frame.card, kRows["Hint"], 38, Hex(kInk), kit::Words(), false), kit::Key("UI_SignInHint"));

  // Drawn under the days: a pool longer than seven days covers it.
  kit::Picture(frame.card, kRows["Calendar"], PictureFor("ComResources/UI/Icon/SignIn", 150).sprite,
               Hex(kViolet, 0.35f));
  UiTransform& grid = kit::Node(&frame.card, kRows["SignInPool"]);
  kit::Grid(grid, kRows["SignInPool/Item"].size, kDayGrid);
  DayTemplate(grid);
  // The panel gets the grid itself, with the pattern day already inside it.
  panel.SignInPool = &grid.entity();

  engine::ui::Text& welcome = kit::Label(frame.card, kRows["text_Welcome"], 48, Hex(kViolet), kit::Words(), false);
  kit::Say(welcome, kit::Key("UI_SignInWelcome"));
  // Starts hidden and keeps its place on the card; the panel holds the pointer to show it.
  welcome.entity().SetActive(false);
  panel.text_Welcome = &welcome;

  panel.btn_SignIn = &kit::FaceButton(frame.card, kRows["btn_SignIn"], kRows["btn_SignIn/Text"], kit::Key("UI_SignIn"),
                                      Hex(kBlue), Round());
  // The helper returns the two buttons as a pair, and the order in the tie must match it: the
  // working button first, the grey one second. Round is passed as a function, not as a finished
  // picture.
  std::tie(panel.btn_Double, panel.btn_DoubleGray) = kit::VideoButtons(
      frame.card, kRows, "btn_Double", kit::Key("UI_Double"), "btn_DoubleGray", kit::Key("isLoading"), Round);
}

}  // namespace

void RegisterSignInPanelTemplate() {
  RegisterComPanel<SignInPanel>(kRows, "ComResources/UI/SignInPanel", kit::Key("UI_SignInTitle"),
                                kit::Upload::WhenShown, FillSignInPanel);
}

}  // namespace content
