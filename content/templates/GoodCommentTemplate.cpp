/*
 * Builds the rating card as five pages stacked in one card and stores their buttons, images and
 * input field in the panel, which does the switching between them. The page builders share helpers
 * for the message, the confirm button and the close button, so those sit in the same place on the
 * pages that use them. Pages are created hidden, and the first is turned on once all five exist.
 */
#include "content/templates/GoodCommentTemplate.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
#include "content/kit/PanelPage.h"
#include "content/kit/Rows.h"
#include "content/kit/UiKit.h"
#include "content/templates/ComPanelTemplates.h"
#include "engine/core/Entity.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiTransform.h"
#include "panels/GoodCommentPanel.h"

namespace content {
namespace {

using engine::ui::UiTransform;
using namespace palette;

// Layout rows are looked up under this prefix. Rows that start with "Page/" are shared between
// pages, so moving one moves it on every page that uses it; the others start with their page's
// name.
constexpr kit::Rows kRows{"GoodComment", "GoodCommentPanel/Card/"};

engine::ui::Button* Button(UiTransform& page, const kit::Placement& at, const kit::Words& caption, unsigned color) {
  // The caption's box is 40 narrower and 30 lower than the button, which leaves 20 at each side
  // and 15 above and below.
  const kit::Placement text{"Text", {0.5f, 0.5f}, {0, 0}, at.size - engine::Vector2(40, 30)};
  return &kit::FaceButton(page, at, text, caption, Hex(color), RoundedRect("ComResources/UI/RateButton", 96, 40));
}

engine::ui::Button* Close(UiTransform& page) {
  return kit::CloseButton(page, kRows.As("Page/Close", "CloseBtn")).entity().Get<engine::ui::Button>();
}

// A page of the card (hidden; the panel shows one at a time) with its message at the top.
UiTransform& Page(UiTransform& card, const std::string& name, engine::Ref<engine::Entity>& slot,
                  const kit::Words& message) {
  // The pages fill the card below its title band; the band stays drawn over every page.
  UiTransform& page = kit::Stretch(&card, name);
  // Each page covers the same area of the card, so two active at once would be drawn over each
  // other.
  page.entity().SetActive(false);
  // Fills the panel's own field through the reference; FillGoodCommentPanel relies on this when it
  // shows the first page.
  slot = &page.entity();
  kit::Label(page, kRows.As("Page/Message", "Message"), 50, Hex(kInk), message, false);
  return page;
}

// A page's green confirm button and, when it has one, its close button.
void Confirm(UiTransform& page, const std::string& name, const kit::Words& caption,
             engine::Ref<engine::ui::Button>& sure, engine::Ref<engine::ui::Button>* close) {
  // `close` may be null, as on the thanks page, which can then be left only by its confirm button.
  sure = Button(page, kRows.As("Page/Confirm", name), caption, kGreen);
  if (close) *close = Close(page);
}

void StarPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "fiveStarPanel", panel.fiveStarPanel, kit::Key("Enjoying the game?"));
  const auto empty = StarPicture("ComResources/UI/RateStarEmpty", 128, Hex(kMist), Hex(kGrey), 5);
  const auto lit = StarPicture("ComResources/UI/RateStarLit", 128, Hex(kGold), Hex(kDarkGold), 5);
  for (int i = 0; i < 5; ++i) {
    kit::Placement at = kRows.As("fiveStarPanel/Star", "Star" + std::to_string(i));
    // Centres the row on the middle star: i = 0 to 4 gives -340, -170, 0, 170 and 340.
    at.position.x = 170.0f * static_cast<float>(i - 2);
    UiTransform& star = kit::Node(&page, at);
    kit::Fill(star, Hex(kWhite), empty, false);
    // The button and the light of a star are appended in the same turn, so the same index in
    // allStarObjs and allStarImages means the same star. Keep both in left to right order.
    panel.allStarObjs.emplace_back(star.entity().Add<engine::ui::Button>());
    auto& light = kit::Fill(kit::Node(&star, kRows.As("fiveStarPanel/Star/Light", "Light")), Hex(kWhite), lit, false);
    // The light lies over its star and would otherwise take the tap meant for the button beneath.
    light.SetHitTestable(false);
    panel.allStarImages.emplace_back(&light);
  }
  kit::Label(page, kRows.As("fiveStarPanel/Hint", "Hint"), 36, Hex(kIndigo), kit::Key("Tap a star"), false);
  // This page places its two buttons by its own rows and so does not go through Confirm.
  panel.sureSelectStarBtn =
      Button(page, kRows.As("fiveStarPanel/sureSelectStarBtn", "sureSelectStarBtn"), kit::Key("RATE"), kGreen);
  panel.laterBtn = Button(page, kRows.As("fiveStarPanel/laterBtn", "laterBtn"), kit::Key("LATER"), kGrey);
  panel.sureSelectStarCloseBtn = Close(page);
}

void RewardPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "giveMoneyPanel", panel.giveMoneyPanel, kit::Key("Thank you! A gift for you:"));
  kit::Picture(page, kRows.As("giveMoneyPanel/Diamond", "Diamond"), DiamondPicture("ComResources/UI/RateDiamond", 160));
  // The amount is read from the panel's constant, so the number on the card follows a change
  // there. It is shown verbatim, since it is not a text key.
  kit::Label(page, kRows.As("giveMoneyPanel/Amount", "Amount"), 60, Hex(kCyan),
             kit::Verbatim("x" + std::to_string(GoodCommentPanel::kRewardDiamonds)));
  Confirm(page, "getMoneySureBtn", kit::Key("GET"), panel.getMoneySureBtn, &panel.getMoneyCloseBtn);
}

void StorePage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page =
      Page(card, "ficeStarGotoStorePanel", panel.ficeStarGotoStorePanel, kit::Key("Give us five stars in the store?"));
  const auto lit = StarPicture("ComResources/UI/RateStarLit", 128, Hex(kGold), Hex(kDarkGold), 5);
  for (int i = 0; i < 5; ++i) {
    kit::Placement at = kRows.As("ficeStarGotoStorePanel/Star", "Star" + std::to_string(i));
    // These stars are pictures without buttons, set closer than on the first page: -260 to 260 in
    // steps of 130.
    at.position.x = 130.0f * static_cast<float>(i - 2);
    kit::Picture(page, at, lit);
  }
  Confirm(page, "goToStoreSureBtn", kit::Key("RATE NOW"), panel.goToStoreSureBtn, &panel.goToStoreCloseBtn);
}

void FeedbackPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page =
      Page(card, "writeFeedbackPanel", panel.writeFeedbackPanel, kit::Key("What should we make better?"));
  UiTransform& box = kit::Node(&page, kRows.As("writeFeedbackPanel/inputField", "inputField"));
  kit::Fill(box, Hex(kWhite), RoundedRect("ComResources/UI/RateField", 96, 24));
  auto* field = box.entity().Add<engine::ui::TextField>();
  field->SetCharacterLimit(200);
  // Created empty because the field writes the typed text into it; the hint has a label of its
  // own.
  field->SetTextComponent(
      &kit::Label(box, kRows.As("writeFeedbackPanel/inputField/Text", "Text"), 38, Hex(kInk), kit::Words(), false));
  field->SetPlaceholder(&kit::Label(box, kRows.As("writeFeedbackPanel/inputField/Placeholder", "Placeholder"), 38,
                                    Hex(kGrey), kit::Key("Type here"), false));
  panel.inputField = field;
  Confirm(page, "writeCommentSureBtn", kit::Key("SEND"), panel.writeCommentSureBtn, &panel.writeCommentCloseBtn);
}

void ThanksPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "thaksPanel", panel.thaksPanel, kit::Key("Thank you for your words!"));
  // The node is named "Star" although its layout row is called "Heart"; the row must keep that
  // name to be found.
  kit::Picture(page, kRows.As("thaksPanel/Heart", "Star"),
               StarPicture("ComResources/UI/RateStarLit", 128, Hex(kGold), Hex(kDarkGold), 5));
  Confirm(page, "thankYouSureBtn", kit::Key("OK"), panel.thankYouSureBtn, nullptr);
}

void FillGoodCommentPanel(const kit::PanelPage<GoodCommentPanel>& frame, GoodCommentPanel& panel) {
  // The builders are called through one list, so they need the same signature. A new page has to
  // be added here or its panel fields stay unset.
  for (auto page : {StarPage, RewardPage, StorePage, FeedbackPage, ThanksPage}) page(frame.card, panel);
  // Has to come after the loop, because the field is empty until StarPage has run.
  panel.fiveStarPanel->SetActive(true);
}

}  // namespace

void RegisterGoodCommentTemplate() {
  RegisterComPanel<GoodCommentPanel>(kRows, "ComResources/UI/RatePanel", kit::Key("RATE US"), kit::Upload::WhenShown,
                                     FillGoodCommentPanel);
}

}  // namespace content
