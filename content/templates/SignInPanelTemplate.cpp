#include "content/templates/SignInPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Catalogue.h"
#include "content/art/Markers.h"
#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/art/RewardIcons.h"
#include "content/art/Shapes.h"
#include "content/art/WidgetPictures.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTransform.h"
#include "panels/SignInPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

constexpr int kGridColumns = 4;
constexpr float kGridSpacing = 20;

const kit::Layout& L() { return kit::Layout::Of("SignInPanel"); }
const kit::Placement& At(const std::string& row) { return L()["SignInPanel/Card/" + row]; }

engine::ui::Image& Rounded(UiTransform& t, unsigned color, float alpha, bool touch) {
  auto& image = kit::Fill(t, Hex(color, alpha), RoundedRect("ComResources/UI/SignInRound", 96, 28));
  image.SetHitTestable(touch);
  return image;
}

std::shared_ptr<engine::Sprite> TickPicture() { return PictureNamed("ComResources/UI/SignInTick"); }

// A rounded button face of the row, taking the pointer, with its caption key.
UiTransform& Face(UiTransform& card, const std::string& row, unsigned color, const std::string& key) {
  UiTransform& t = kit::Node(&card, At(row));
  Rounded(t, color, 1, true);
  kit::ButtonCaption(t, At(row + "/Text"), kit::Key(key));
  return t;
}

// The day the grid copies: the frame behind its card, the day's number, its diamonds and the
// cover of a day taken.
void DayTemplate(UiTransform& grid) {
  UiTransform& item = kit::Node(&grid, At("SignInPool/Item"));
  UiTransform& frame = kit::Node(&item, At("SignInPool/Item/Kuang"));
  Rounded(frame, kGold, 1, false);
  frame.entity().SetActive(false);
  Rounded(kit::Node(&item, At("SignInPool/Item/Bg")), kCard, 1, false);
  kit::Label(item, At("SignInPool/Item/DayText"), 36, Hex(kWhite));
  kit::Fill(kit::Node(&item, At("SignInPool/Item/Diamond")), Hex(kWhite), PictureNamed("ComResources/UI/PanelDiamond"),
            false)
      .SetHitTestable(false);
  kit::Label(item, At("SignInPool/Item/DiamondText"), 44, Hex(kGold));
  UiTransform& mask = kit::Stretch(&item, "Mask");
  Rounded(mask, kBlack, kDim, false);
  kit::Fill(kit::Node(&mask, At("SignInPool/Item/Mask/Tick")), Hex(kWhite), TickPicture(), false).SetHitTestable(false);
  mask.entity().SetActive(false);
}

engine::Entity* BuildSignInPanel() {
  kit::PanelFrame frame = kit::Panel(nullptr, "SignInPanel", L(), "ComResources/UI/SignInPanel");
  kit::Say(*frame.title, kit::Key("UI_SignInTitle"));
  UiTransform& card = *frame.card;
  auto* panel = frame.root->entity().Add<SignInPanel>();
  panel->btn_Close = kit::CloseButton(card, At("btn_Close")).entity().Get<engine::ui::Button>();
  kit::Say(kit::Label(card, At("Hint"), 38, Hex(kInk), kit::Words(), false), kit::Key("UI_SignInHint"));

  // Drawn under the days: a pool longer than seven days covers it.
  kit::Fill(kit::Node(&card, At("Calendar")), Hex(kViolet, 0.35f),
            PictureFor("ComResources/UI/Icon/SignIn", 150).sprite, false)
      .SetHitTestable(false);
  UiTransform& grid = kit::Node(&card, At("SignInPool"));
  auto* layout = grid.entity().Add<engine::ui::GridLayoutGroup>();
  layout->SetCellSize(At("SignInPool/Item").size);
  layout->SetSpacing({kGridSpacing, kGridSpacing});
  layout->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(kGridColumns);
  layout->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  DayTemplate(grid);
  panel->SignInPool = &grid.entity();

  engine::ui::Text& welcome = kit::Label(card, At("text_Welcome"), 48, Hex(kViolet), kit::Words(), false);
  kit::Say(welcome, kit::Key("UI_SignInWelcome"));
  welcome.entity().SetActive(false);
  panel->text_Welcome = &welcome;

  panel->btn_SignIn = Face(card, "btn_SignIn", kBlue, "UI_SignIn").entity().Add<engine::ui::Button>();
  UiTransform& twice = Face(card, "btn_Double", kGreen, "UI_Double");
  kit::Fill(kit::Node(&twice, At("btn_Double/Mark")), Hex(kWhite), VideoIcon(),
            false)
      .SetHitTestable(false);
  panel->btn_Double = twice.entity().Add<engine::ui::Button>();
  UiTransform& grey = Face(card, "btn_DoubleGray", kGrey, "isLoading");
  grey.entity().SetActive(false);
  panel->btn_DoubleGray = &grey.entity();
  return &frame.root->entity();
}

}  // namespace

void RegisterSignInPanelTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/SignInPanel", BuildSignInPanel);
}

}  // namespace content
