// The rating panel: the stars, the way from any rating through the reward to the store page, the
// reward paid once, the store page opened through the platform bridge, "later", the feedback
// form, and a close during a page change that stays closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "panels/GoodCommentPanel.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

namespace fs = std::filesystem;

// Besides the home scene this needs a running platform, because the panel takes its app id from
// there and opens the store page through the bridge, whose list of opened links the tests read.
class GoodCommentWorld : public panels_test::GunSelectWorld {
 protected:
  fs::path dataDir;

  void SetUp() override {
    GunSelectWorld::SetUp();
    // Named after the running test, so different tests do not share a folder.
    dataDir = fs::temp_directory_path() /
              ("zarnok-rate-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dataDir);
    engine::PlatformSettings settings;
    settings.http = "scripted";
    settings.dataDir = dataDir.string();
    settings.appId = "com.zarnok.rated";
    // Started before StartHome, so the app id is already set when a panel is opened.
    engine::Platform::Start(rt, settings);
    engine::Templates::Register("Test/GoodCommentPanel", BuildPanel);
    panelTemplates = {"Test/GoodCommentPanel"};
    StartHome();
  }
  // The order matters: the scene is unloaded while the platform still runs, and the folder goes
  // only once the platform that was given it has stopped.
  void TearDown() override {
    GunSelectWorld::TearDown();
    engine::Platform::Stop();
    fs::remove_all(dataDir);
  }
  // Subscribes during the home's building, so `paid` holds rewards from the first opening on.
  void OnHome() override { ListenForRewards(); }

  // Hides the base's Node, which wants a size. One size does for all parts here, because the tests
  // call Press on the buttons themselves.
  static engine::Entity* Node(const char* name, engine::Entity* parent) {
    return GunSelectWorld::Node(name, parent, {100, 100});
  }
  static engine::ui::Button* ButtonOn(const char* name, engine::Entity* page) {
    return Node(name, page)->Add<engine::ui::Button>();
  }
  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("GoodCommentPanel", nullptr);
    auto* p = root->Add<GoodCommentPanel>();
    engine::Entity* card = Node("Card", root);
    p->fiveStarPanel = Node("fiveStarPanel", card);
    p->giveMoneyPanel = Node("giveMoneyPanel", card);
    p->ficeStarGotoStorePanel = Node("ficeStarGotoStorePanel", card);
    p->writeFeedbackPanel = Node("writeFeedbackPanel", card);
    p->thaksPanel = Node("thaksPanel", card);
    // Button and light are added in the same round, so index i means the same star in both lists:
    // index 0 is one star, index 4 is five.
    for (int i = 0; i < 5; ++i) {
      engine::Entity* star = Node(("Star" + std::to_string(i)).c_str(), p->fiveStarPanel.Get());
      p->allStarObjs.emplace_back(star->Add<engine::ui::Button>());
      p->allStarImages.emplace_back(Node("Light", star)->Add<engine::ui::Image>());
    }
    p->sureSelectStarBtn = ButtonOn("sureSelectStarBtn", p->fiveStarPanel.Get());
    p->laterBtn = ButtonOn("laterBtn", p->fiveStarPanel.Get());
    p->sureSelectStarCloseBtn = ButtonOn("Close", p->fiveStarPanel.Get());
    p->getMoneySureBtn = ButtonOn("getMoneySureBtn", p->giveMoneyPanel.Get());
    p->getMoneyCloseBtn = ButtonOn("Close", p->giveMoneyPanel.Get());
    p->goToStoreSureBtn = ButtonOn("goToStoreSureBtn", p->ficeStarGotoStorePanel.Get());
    p->goToStoreCloseBtn = ButtonOn("Close", p->ficeStarGotoStorePanel.Get());
    p->writeCommentSureBtn = ButtonOn("writeCommentSureBtn", p->writeFeedbackPanel.Get());
    p->writeCommentCloseBtn = ButtonOn("Close", p->writeFeedbackPanel.Get());
    p->inputField = Node("inputField", p->writeFeedbackPanel.Get())->Add<engine::ui::TextField>();
    p->thankYouSureBtn = ButtonOn("thankYouSureBtn", p->thaksPanel.Get());
    // The template leaves every page shown: the panel's set-up picks the star page.
    return root;
  }

  GoodCommentPanel* Open() {
    auto* panel = dynamic_cast<GoodCommentPanel*>(panels->PushPanel(ComPanelType::GoodCommentPanel, false));
    rt.StepFrames(2);
    return panel;
  }
  // The pages shown, by name.
  static std::vector<std::string> Shown(GoodCommentPanel& p) {
    // Collects every visible page in a fixed order, so comparing with a one-name list also proves
    // that the other four are hidden.
    std::vector<std::string> out;
    for (const auto* page :
         {&p.fiveStarPanel, &p.giveMoneyPanel, &p.ficeStarGotoStorePanel, &p.writeFeedbackPanel, &p.thaksPanel})
      if ((*page)->activeSelf()) out.push_back((*page)->name());
    return out;
  }
  // Alpha 1 is a lit star and 0 an unlit one, first star first.
  static std::vector<float> StarAlphas(GoodCommentPanel& p) {
    std::vector<float> out;
    for (const auto& star : p.allStarImages) out.push_back(star->color().a);
    return out;
  }
  static float Scale(GoodCommentPanel& p) { return p.transform().localScale().x; }
  const std::vector<std::string>& Links() { return engine::Platform::Get().bridge().openedLinks(); }
  // Tells whether the panel is on the stack, not whether it can be seen: a closing panel leaves
  // the stack at once and shrinks to 0 afterwards.
  bool IsOpen(GoodCommentPanel& p) const { return panels->IsOnStack(&p); }
};

TEST_F(GoodCommentWorld, TwoStarsStillLeadThroughTheRewardToTheStorePage) {
  GoodCommentPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"fiveStarPanel"});
  EXPECT_EQ(StarAlphas(*panel), std::vector<float>(5, 0.0f));
  EXPECT_EQ(GoodCommentPanel::androidAppID, "com.zarnok.rated");

  // Index 1 is the second star, so the first two light up.
  panel->allStarObjs[1]->Press();
  EXPECT_EQ(panel->selectInt, 1);
  EXPECT_EQ(StarAlphas(*panel), (std::vector<float>{1, 1, 0, 0, 0}));
  panel->sureSelectStarBtn->Press();
  EXPECT_EQ(panel->selectInt, GoodCommentPanel::kFiveStars) << "any rating counts as five stars";
  // The panel shrinks away over 0.3 s, the page changes, and it grows back over 0.3 s.
  rt.StepSeconds(0.2);
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"fiveStarPanel"});
  EXPECT_LT(Scale(*panel), 1.0f);
  // 0.35 s after the press the 0.3 s shrink is over and the page has changed; 0.35 s more makes
  // 0.7 s, past the 0.6 s of the whole change.
  rt.StepSeconds(0.15);
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"giveMoneyPanel"});
  rt.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Scale(*panel), 1.0f);
  EXPECT_TRUE(paid.empty()) << "nothing paid before the reward page's button";

  panel->getMoneySureBtn->Press();
  // A second press while the page changes does not pay again.
  rt.StepFrames(3);
  panel->getMoneySureBtn->Press();
  rt.StepSeconds(0.7);
  // One entry after two presses: the reward's diamonds, with 0 as the second value.
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{GoodCommentPanel::kRewardDiamonds, 0}}));
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"ficeStarGotoStorePanel"});
  EXPECT_TRUE(Links().empty());

  panel->goToStoreSureBtn->Press();
  // The link ends in the app id given to the platform in SetUp.
  EXPECT_EQ(Links(), std::vector<std::string>{"market://details?id=com.zarnok.rated"});
  EXPECT_FALSE(IsOpen(*panel));
  rt.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Scale(*panel), 0.0f);
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(GoodCommentWorld, LaterClosesWithNoRewardAndAClosedPanelTakesNoInput) {
  GoodCommentPanel* panel = Open();
  panel->laterBtn->Press();
  EXPECT_FALSE(IsOpen(*panel));
  rt.StepSeconds(0.5);
  // The closed panel still exists, so its buttons can be pressed; neither the stars, the page nor
  // the scale may react.
  panel->sureSelectStarBtn->Press();
  panel->allStarObjs[3]->Press();
  rt.StepSeconds(1);
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"fiveStarPanel"});
  EXPECT_EQ(StarAlphas(*panel), std::vector<float>(5, 0.0f));
  EXPECT_FLOAT_EQ(Scale(*panel), 0.0f);
  EXPECT_TRUE(paid.empty());
  EXPECT_TRUE(Links().empty());
}

TEST_F(GoodCommentWorld, EveryPagesCloseButtonClosesThePanel) {
  GoodCommentPanel* panel = Open();
  struct Case {
    engine::Entity* page;
    engine::ui::Button* close;
  };
  // Each page is paired with the button that closes it. The thanks page has no separate close
  // button, so its only button takes that part.
  const std::vector<Case> cases = {
      {panel->fiveStarPanel.Get(), panel->sureSelectStarCloseBtn.Get()},
      {panel->giveMoneyPanel.Get(), panel->getMoneyCloseBtn.Get()},
      {panel->ficeStarGotoStorePanel.Get(), panel->goToStoreCloseBtn.Get()},
      {panel->writeFeedbackPanel.Get(), panel->writeCommentCloseBtn.Get()},
      {panel->thaksPanel.Get(), panel->thankYouSureBtn.Get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page->name());
    // The first pass finds the panel open, later ones reopen it. `panel` and the pointers in
    // `cases` are not refreshed, so this relies on a reopening bringing back the same panel
    // object.
    if (!IsOpen(*panel)) Open();
    // Goes straight to the page without the reward button, which is why `paid` must still be empty
    // at the end.
    panel->ChangePanel(c.page);
    rt.StepSeconds(0.7);
    ASSERT_EQ(Shown(*panel), std::vector<std::string>{c.page->name()});
    c.close->Press();
    EXPECT_FALSE(IsOpen(*panel));
    // Lets the closing shrink finish before the next opening.
    rt.StepSeconds(0.5);
  }
  EXPECT_TRUE(paid.empty());
}

TEST_F(GoodCommentWorld, AClosedPanelIsNotGrownBackByAPageChangeCutShort) {
  GoodCommentPanel* panel = Open();
  panel->sureSelectStarBtn->Press();
  // The shrink ends at 0.3 s and the growth at 0.6 s, so 0.4 s is about a third of the way through
  // growing.
  rt.StepSeconds(0.4);  // the page has changed; the panel is growing back
  ASSERT_GT(Scale(*panel), 0.0f);
  ASSERT_LT(Scale(*panel), 1.0f);
  panels->ClosePanel(panel);
  // Longer than the 0.2 s the growth had left: if it were still running after the close, the scale
  // would end at 1, not 0.
  rt.StepSeconds(1);
  EXPECT_FLOAT_EQ(Scale(*panel), 0.0f);
  EXPECT_FALSE(panel->Changing());
}

TEST_F(GoodCommentWorld, BelowFiveStarsTheRewardLeadsToTheFeedbackFormAndTheThanks) {
  GoodCommentPanel* panel = Open();
  // The rating and the reward step are called directly, because sureSelectStarBtn would turn the
  // rating into kFiveStars and the way would lead to the store page.
  panel->ShowStar(2);
  panel->SureGetMoneyClick();
  rt.StepSeconds(0.7);
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"writeFeedbackPanel"});
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{GoodCommentPanel::kRewardDiamonds, 0}}));
  panel->inputField->SetText("more guns");
  panel->writeCommentSureBtn->Press();
  // The text typed into the form comes out as an error in the log, where the fixture's capture
  // finds it.
  EXPECT_TRUE(log.ContainsError("more guns"));
  rt.StepSeconds(0.7);
  EXPECT_EQ(Shown(*panel), std::vector<std::string>{"thaksPanel"});
  panel->thankYouSureBtn->Press();
  EXPECT_FALSE(IsOpen(*panel));
  EXPECT_TRUE(Links().empty());
}

}  // namespace
