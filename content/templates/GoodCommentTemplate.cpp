#include "content/templates/GoodCommentTemplate.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/PanelIcons.h"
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

const kit::Layout& L() { return kit::Layout::Of("GoodComment"); }
std::string Row(const std::string& row) { return "GoodCommentPanel/Card/" + row; }

// A row of the layout under another name (the parts every page has).
kit::Placement As(const std::string& row, const std::string& name) {
  kit::Placement at = L()[Row(row)];
  at.name = name;
  return at;
}

engine::ui::Button* Button(UiTransform& page, const kit::Placement& at, const kit::Words& caption, unsigned color) {
  UiTransform& b = kit::Node(&page, at);
  kit::Fill(b, Hex(color), RoundedRect("ComResources/UI/RateButton", 96, 40));
  kit::ButtonCaption(b, {"Text", {0.5f, 0.5f}, {0, 0}, at.size - engine::Vector2(40, 30)}, caption);
  return b.entity().Add<engine::ui::Button>();
}

engine::ui::Button* Close(UiTransform& page) {
  return kit::CloseButton(page, As("Page/Close", "CloseBtn")).entity().Get<engine::ui::Button>();
}

void Message(UiTransform& page, const kit::Words& text) {
  kit::Label(page, As("Page/Message", "Message"), 50, Hex(kInk), text, false);
}

UiTransform& Page(UiTransform& card, const std::string& name) {
  // The pages fill the card below its title band; the band stays drawn over every page.
  UiTransform& page = kit::Stretch(&card, name);
  page.entity().SetActive(false);
  return page;
}

void StarPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "fiveStarPanel");
  panel.fiveStarPanel = &page.entity();
  Message(page, kit::Key("Enjoying the game?"));
  const auto empty = StarPicture("ComResources/UI/RateStarEmpty", 128, Hex(kMist), Hex(kGrey), 5);
  const auto lit = StarPicture("ComResources/UI/RateStarLit", 128, Hex(kGold), Hex(kDarkGold), 5);
  for (int i = 0; i < 5; ++i) {
    kit::Placement at = As("fiveStarPanel/Star", "Star" + std::to_string(i));
    at.position.x = 170.0f * static_cast<float>(i - 2);
    UiTransform& star = kit::Node(&page, at);
    kit::Fill(star, Hex(kWhite), empty, false);
    panel.allStarObjs.emplace_back(star.entity().Add<engine::ui::Button>());
    auto& light = kit::Fill(kit::Node(&star, As("fiveStarPanel/Star/Light", "Light")), Hex(kWhite), lit, false);
    light.SetHitTestable(false);
    panel.allStarImages.emplace_back(&light);
  }
  kit::Label(page, As("fiveStarPanel/Hint", "Hint"), 36, Hex(kIndigo), kit::Key("Tap a star"), false);
  panel.sureSelectStarBtn =
      Button(page, As("fiveStarPanel/sureSelectStarBtn", "sureSelectStarBtn"), kit::Key("RATE"), kGreen);
  panel.laterBtn = Button(page, As("fiveStarPanel/laterBtn", "laterBtn"), kit::Key("LATER"), kGrey);
  panel.sureSelectStarCloseBtn = Close(page);
}

void RewardPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "giveMoneyPanel");
  panel.giveMoneyPanel = &page.entity();
  Message(page, kit::Key("Thank you! A gift for you:"));
  kit::Fill(kit::Node(&page, As("giveMoneyPanel/Diamond", "Diamond")), Hex(kWhite),
            DiamondPicture("ComResources/UI/RateDiamond", 160), false)
      .SetHitTestable(false);
  kit::Label(page, As("giveMoneyPanel/Amount", "Amount"), 60, Hex(kCyan),
             kit::Verbatim("x" + std::to_string(GoodCommentPanel::kRewardDiamonds)));
  panel.getMoneySureBtn = Button(page, As("Page/Confirm", "getMoneySureBtn"), kit::Key("GET"), kGreen);
  panel.getMoneyCloseBtn = Close(page);
}

void StorePage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "ficeStarGotoStorePanel");
  panel.ficeStarGotoStorePanel = &page.entity();
  Message(page, kit::Key("Give us five stars in the store?"));
  const auto lit = StarPicture("ComResources/UI/RateStarLit", 128, Hex(kGold), Hex(kDarkGold), 5);
  for (int i = 0; i < 5; ++i) {
    kit::Placement at = As("ficeStarGotoStorePanel/Star", "Star" + std::to_string(i));
    at.position.x = 130.0f * static_cast<float>(i - 2);
    kit::Fill(kit::Node(&page, at), Hex(kWhite), lit, false).SetHitTestable(false);
  }
  panel.goToStoreSureBtn = Button(page, As("Page/Confirm", "goToStoreSureBtn"), kit::Key("RATE NOW"), kGreen);
  panel.goToStoreCloseBtn = Close(page);
}

void FeedbackPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "writeFeedbackPanel");
  panel.writeFeedbackPanel = &page.entity();
  Message(page, kit::Key("What should we make better?"));
  UiTransform& box = kit::Node(&page, As("writeFeedbackPanel/inputField", "inputField"));
  kit::Fill(box, Hex(kWhite), RoundedRect("ComResources/UI/RateField", 96, 24));
  auto* field = box.entity().Add<engine::ui::TextField>();
  field->SetCharacterLimit(200);
  field->SetTextComponent(
      &kit::Label(box, As("writeFeedbackPanel/inputField/Text", "Text"), 38, Hex(kInk), kit::Words(), false));
  field->SetPlaceholder(&kit::Label(box, As("writeFeedbackPanel/inputField/Placeholder", "Placeholder"), 38, Hex(kGrey),
                                    kit::Key("Type here"), false));
  panel.inputField = field;
  panel.writeCommentSureBtn = Button(page, As("Page/Confirm", "writeCommentSureBtn"), kit::Key("SEND"), kGreen);
  panel.writeCommentCloseBtn = Close(page);
}

void ThanksPage(UiTransform& card, GoodCommentPanel& panel) {
  UiTransform& page = Page(card, "thaksPanel");
  panel.thaksPanel = &page.entity();
  Message(page, kit::Key("Thank you for your words!"));
  kit::Fill(kit::Node(&page, As("thaksPanel/Heart", "Star")), Hex(kWhite),
            StarPicture("ComResources/UI/RateStarLit", 128, Hex(kGold), Hex(kDarkGold), 5), false)
      .SetHitTestable(false);
  panel.thankYouSureBtn = Button(page, As("Page/Confirm", "thankYouSureBtn"), kit::Key("OK"), kGreen);
}

engine::Entity* BuildGoodCommentPanel() {
  kit::PanelFrame frame =
      kit::Panel(nullptr, "GoodCommentPanel", L(), "ComResources/UI/RatePanel", kit::Key("RATE US"));
  auto* panel = frame.root->entity().Add<GoodCommentPanel>();
  StarPage(*frame.card, *panel);
  RewardPage(*frame.card, *panel);
  StorePage(*frame.card, *panel);
  FeedbackPage(*frame.card, *panel);
  ThanksPage(*frame.card, *panel);
  panel->fiveStarPanel->SetActive(true);
  return &frame.root->entity();
}

}  // namespace

void RegisterGoodCommentTemplate() {
  engine::Templates::Register(std::string(kComPanelFolder) + "/GoodCommentPanel", BuildGoodCommentPanel);
}

}  // namespace content
