// The board's pop-ups on the real panel stack and ad wrapper: the free upgrade offer's three
// endings, the unlock reward, the gift box's video and close, and the video button restored at
// every opening.
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/platform/AdSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ADMgr.h"
#include "foundation/GameManager.h"
#include "foundation/PanelManager.h"
#include "foundation/UIEventListener.h"
#include "merge/BoxScript.h"
#include "merge/GiftBoxPanel.h"
#include "merge/LevelUpPanel.h"
#include "merge/UnlockPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

// A null parent makes a root entity, which is what the template builders below need for their
// panels.
engine::Entity* Ui(const std::string& name, engine::Entity* parent) {
  return engine::Entity::CreateWith<engine::ui::UiTransform>(name, parent ? &parent->transform() : nullptr);
}
engine::ui::Button* ButtonIn(engine::Entity* parent, const std::string& name) {
  engine::Entity* e = Ui(name, parent);
  e->Add<engine::ui::Image>();
  return e->Add<engine::ui::Button>();
}
engine::ui::Text* TextIn(engine::Entity* parent, const std::string& name) {
  return Ui(name, parent)->Add<engine::ui::Text>();
}
engine::Entity* Grey(engine::Entity* parent, const std::string& name) {
  engine::Entity* e = Ui(name, parent);
  e->SetActive(false);
  return e;
}

// Builds the panel in code and wires by hand each field the tests read or press. Registered as a
// template in SetUp, it is built only when the template is asked for.
engine::Entity* BuildGiftBoxPanel() {
  engine::Entity* root = Ui("GiftBoxPanel", nullptr);
  auto* p = root->Add<GiftBoxPanel>();
  p->btn_Close = ButtonIn(root, "btn_Close");
  p->btn_Free = ButtonIn(root, "btn_Free");
  p->btn_FreeGray = Grey(root, "btn_FreeGray");
  p->LeftImage = Ui("LeftImage", root)->Add<engine::ui::Image>();
  p->text_LeftName = TextIn(root, "text_LeftName");
  p->text_LeftLv = TextIn(root, "text_LeftLv");
  return root;
}

engine::Entity* BuildLevelUpPanel() {
  engine::Entity* root = Ui("LevelUpPanel", nullptr);
  auto* p = root->Add<LevelUpPanel>();
  p->btn_Close = ButtonIn(root, "btn_Close");
  p->btn_Get = ButtonIn(root, "btn_Get");
  p->btn_Free = ButtonIn(root, "btn_Free");
  p->btn_FreeGray = Grey(root, "btn_FreeGray");
  p->LeftImage = Ui("LeftImage", root)->Add<engine::ui::Image>();
  p->RightImage = Ui("RightImage", root)->Add<engine::ui::Image>();
  p->text_LeftLv = TextIn(root, "text_LeftLv");
  p->text_RightLv = TextIn(root, "text_RightLv");
  p->text_LeftName = TextIn(root, "text_LeftName");
  p->text_RightName = TextIn(root, "text_RightName");
  return root;
}

// The Cheer object starts inactive for the same reason as the grey button: the unlock test checks
// that opening the panel turns it on and that finishing turns it off.
engine::Entity* BuildUnlockPanel() {
  engine::Entity* root = Ui("UnlockPanel", nullptr);
  auto* p = root->Add<UnlockPanel>();
  p->btn_Close = ButtonIn(root, "btn_Close");
  p->btn_Get = ButtonIn(root, "btn_Get");
  p->btn_Ad = ButtonIn(root, "btn_Ad");
  p->btn_AdGray = Grey(root, "btn_AdGray");
  p->text_Name = TextIn(root, "text_Name");
  p->text_Level = TextIn(root, "text_Level");
  p->text_Diamond = TextIn(root, "text_Diamond");
  p->Icon = Ui("Icon", root)->Add<engine::ui::Image>();
  engine::Entity* cheer = Ui("Cheer", root);
  cheer->SetActive(false);
  p->particleObjs.emplace_back(cheer);
  return root;
}

// Only the ad flag is set here. The tests press the box through btn_Box, which nothing in this
// builder assigns, so the child named "Image" with its Button has to stay.
engine::Entity* BuildBox(bool ad) {
  engine::Entity* box = Ui("Box", nullptr);
  box->Add<BoxScript>()->isAdBox = ad;
  Ui("Image", box)->Add<engine::ui::Button>();
  return box;
}

class BoardPopupsTest : public BoardWorld {
 protected:
  engine::AdSimulator sdk{rt, {2, 0, 0, 0}};
  ADMgr* ads = nullptr;
  // The event listener is a captureless lambda turned into a plain function pointer, so it cannot
  // hold the fixture. It reaches the current test's list through this static pointer, which SetUp
  // must set before an event arrives.
  static inline std::vector<std::pair<int, double>>* rewards = nullptr;
  std::vector<std::pair<int, double>> rewarded;

  void SetUp() override {
    BoardWorld::SetUp();
    BoardServices::pushPanel = nullptr;  // the real panel stack
    BoardServices::closePanel = nullptr;
    BoardServices::videoReady = nullptr;  // the real ad wrapper
    rewards = &rewarded;
    engine::Templates::Register("Test/GiftBoxPanel", BuildGiftBoxPanel);
    engine::Templates::Register("Test/LevelUpPanel", BuildLevelUpPanel);
    engine::Templates::Register("Test/UnlockPanel", BuildUnlockPanel);
    // The template name is the prefix followed by the box code. Codes 1 to 3 give plain boxes and
    // code 4 the ad box, which is why TappedAdBox sends a 4.
    for (int code = 1; code <= 3; ++code)
      engine::Templates::Register(std::string(BowsManager::kBoxTemplate) + std::to_string(code),
                                  [] { return BuildBox(false); });
    engine::Templates::Register(std::string(BowsManager::kBoxTemplate) + "4", [] { return BuildBox(true); });
    // No video is available at the start, so a test that needs one calls Videos(true), and the
    // others see the greyed button and the wait.
    sdk.SetVideoFill(false);
    ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
    ads->UseSdk(&sdk);
    // Button presses go through a click gate, so it is opened here before a test presses anything.
    GameManager::Instance()->isCanClick = true;
    rt.StepFrames(6);
  }
  // The base tear-down unloads the scene while the runtime still runs; only then is the runtime
  // told to quit, unless it is already quitting.
  void TearDown() override {
    BoardWorld::TearDown();
    if (!rt.quitting()) rt.Quit();
  }

  // The save is changed before StartDemo because the scene reads it while setting up. The panel
  // list is filled afterwards, since the controller exists only once the scene is built. Calling
  // this twice in a test rebuilds the whole scene.
  void Start() {
    FreshSave().PlayerLevel = 9;
    save().HaveComputeEnterGame = false;  // no free guns in between
    save().MaxGunLevel = 12;
    StartDemo();
    for (const char* path : {"Test/GiftBoxPanel", "Test/LevelUpPanel", "Test/UnlockPanel"})
      controller->PanelList.emplace_back(engine::Templates::Get(path));
    ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel,
                                CallBack<int, double>(+[](int d, double c) { rewards->emplace_back(d, c); }));
  }
  void Videos(bool on) {
    sdk.SetVideoFill(on);
    // The wrapper needs a few frames to notice that the fill changed. The check below it makes
    // sure that the wrapper, and not just the simulator, has the new state before the test goes
    // on.
    rt.StepFrames(6);
    ASSERT_EQ(ads->GetVideo, on);
  }
  // A press on the button, through its relay behind the click gate.
  static void Press(engine::ui::Button* button) {
    // A failed ASSERT leaves only this helper, not the calling test, so the test carries on
    // without the press having happened.
    ASSERT_TRUE(button);
    auto* relay = button->entity().Get<UIEventListener>();
    ASSERT_TRUE(relay);
    engine::ui::PointerData data;
    relay->OnPointerDown(data);
  }
  static bool Shown(engine::Entity* e) { return e && e->activeSelf(); }
  PanelManager& Panels() { return *PanelManager::Instance(); }
  bool IsOpen(const PanelBase* panel) { return Panels().IsOnStack(panel); }
  // Spaces are looked up by name here, the name being the index written out, so Space(3) is the
  // child called "3".
  engine::Transform* Space(int index) const { return spaces->transform().Child(std::to_string(index)); }
  Draggable* GunOn(int index) const {
    for (Draggable* gun : bows->Guns())
      if (gun->spaceTrans.Get() == Space(index)) return gun;
    return nullptr;
  }
  BoxScript* BoxOn(int index) const {
    // Boxes are children of the gun layer. One already marked as destroyed can still be listed
    // there, so it is skipped and a used-up box reads as gone.
    for (engine::Transform* child : bows->transform().children())
      if (auto* box = child->entity().Get<BoxScript>(); box && !child->entity().isDestroyed())
        if (box->gettargetSpace.Get() == Space(index)) return box;
    return nullptr;
  }

  // The free upgrade offer as the gun manager leaves it: gun 2 bought, 4 offered, space 3 held.
  LevelUpPanel* Offer(bool storeBuy) {
    // The controller's fields carry the offer to the panel, so they are filled before the push:
    // the left gun is the one bought, the right one the upgrade.
    controller->LeftId = 2;
    controller->RightId = 4;
    controller->isStoreBuy = storeBuy;
    controller->occuedSpace = Space(3);
    // Marking the space as occupied keeps it reserved while the offer is open, as no gun stands on
    // it yet.
    Space(3)->entity().Get<DroppableSpace>()->isOccupied = true;
    PanelBase* panel = Panels().PushPanel(ComPanelType::LevelUpPanel);
    rt.StepFrames(1);
    // The result is null when the panel could not be opened, so callers check it before use.
    return panel ? panel->entity().Get<LevelUpPanel>() : nullptr;
  }

  // An ad box with gun 6 on a space, tapped once it has landed.
  GiftBoxPanel* TappedAdBox(int& space) {
    ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, 6, 4);
    BoxScript* box = nullptr;
    // The comma stores the index in the same step as the search, and the loop stops as soon as a
    // box is found. A box on space 1 gives null for 0, then box and space = 1, and the loop ends
    // with the two still matching.
    for (int i = 0; i < 12 && !box; ++i) box = BoxOn(i), space = i;
    EXPECT_TRUE(box);
    if (!box) return nullptr;
    rt.StepSeconds(0.5);
    box->btn_Box->Press();
    rt.StepFrames(1);
    // Getting the panel object is not taken as proof that it is open; it must also be on the
    // stack, or null is returned.
    auto* panel = dynamic_cast<GiftBoxPanel*>(Panels().GetUI(ComPanelType::GiftBoxPanel));
    return panel && IsOpen(panel) ? panel : nullptr;
  }
};

// Closing the offer keeps gun 2 in both rounds, but the route differs: with isStoreBuy set it
// arrives in a box that carries its id, otherwise the gun itself stands on space 3 at once.
TEST_F(BoardPopupsTest, KeepingTheBoughtGunPlacesItBoxedAfterADeliveryAndDirectlyAfterTheBuyButton) {
  for (bool storeBuy : {true, false}) {
    SCOPED_TRACE(storeBuy ? "code-1 delivery" : "buy button");
    Start();
    LevelUpPanel* panel = Offer(storeBuy);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text_LeftLv->text(), "Lv." + controller->gunPropertyDatas[2].id);
    EXPECT_EQ(panel->text_RightLv->text(), "Lv." + controller->gunPropertyDatas[4].id);
    Press(panel->btn_Close.Get());
    rt.StepFrames(1);
    EXPECT_FALSE(IsOpen(panel));
    if (storeBuy) {
      ASSERT_TRUE(BoxOn(3));
      EXPECT_EQ(BoxOn(3)->getid, 2);
      EXPECT_EQ(GunOn(3), nullptr);
    } else {
      ASSERT_TRUE(GunOn(3));
      EXPECT_EQ(GunOn(3)->entity().name(), "2");
    }
    // The held space must be let go once the offer is settled, or the controller would still point
    // at a space that now has its gun.
    EXPECT_FALSE(controller->occuedSpace);
  }
}

TEST_F(BoardPopupsTest, TheDiamondUpgradeNeedsThreeDiamondsAndPlacesTheUpgradeOnce) {
  // Declares the fault message about ItemAd that this test expects to be logged.
  const ExpectFaults declared{"ItemAd未找到"};
  Start();
  save().DiamondNum = 2;
  LevelUpPanel* panel = Offer(false);
  ASSERT_TRUE(panel);
  Press(panel->btn_Get.Get());
  rt.StepFrames(1);
  EXPECT_TRUE(IsOpen(panel));  // too few: the diamond offer, the panel stays
  EXPECT_EQ(save().DiamondNum, 2);
  EXPECT_EQ(GunOn(3), nullptr);
  save().DiamondNum = 5;
  Press(panel->btn_Get.Get());
  rt.StepFrames(1);
  EXPECT_FALSE(IsOpen(panel));
  // The price is three, so 5 - 3 = 2. The figure equals the earlier one only by arithmetic; the
  // gun placed on space 3 shows that this time the purchase went through.
  EXPECT_EQ(save().DiamondNum, 2);
  ASSERT_TRUE(GunOn(3));
  EXPECT_EQ(GunOn(3)->entity().name(), "4");
  // A late reward event after the offer is settled places nothing more.
  ComEventCenter::Broadcast(ComEventTypeEnum::FreeUpdateAdCallBack);
  rt.StepFrames(1);
  // One gun was on the board from the start and the upgrade is the second. A repeated placing
  // would make it three.
  EXPECT_EQ(bows->Guns().size(), 2u);
}

// The offer comes from a store purchase, where keeping the bought gun would give a box. An upgrade
// won by video skips the box, so space 3 holds gun 4 and no box.
TEST_F(BoardPopupsTest, TheVideoUpgradePlacesTheUpgradeDirectly) {
  Start();
  Videos(true);
  LevelUpPanel* panel = Offer(true);
  ASSERT_TRUE(panel);
  Press(panel->btn_Free.Get());
  // The frames give the simulated video time to play and its reward to travel back through the
  // wrapper to the panel.
  rt.StepFrames(20);
  EXPECT_FALSE(IsOpen(panel));
  ASSERT_TRUE(GunOn(3));
  EXPECT_EQ(GunOn(3)->entity().name(), "4");
  EXPECT_EQ(BoxOn(3), nullptr);
}

TEST_F(BoardPopupsTest, UnlockShowsTheNewGunsDiamondsAndSendsThemAfterTheVideo) {
  Start();
  Videos(true);
  PanelBase* opened = Panels().PushPanel(ComPanelType::UnlockPanel);
  ASSERT_TRUE(opened);
  auto* panel = opened->entity().Get<UnlockPanel>();
  rt.StepFrames(1);
  // Gun levels count from 1 and table rows from 0, so the reward of level 12 stands in row 11.
  const int reward = std::stoi(controller->gunPropertyDatas[11].diamondReward);
  EXPECT_EQ(panel->gunLevel, 12);
  EXPECT_EQ(panel->text_Diamond->text(), "× " + std::to_string(reward));
  EXPECT_EQ(panel->text_Level->text(), "Lv.12");
  EXPECT_FALSE(Shown(&panel->btn_Get->entity()));
  EXPECT_TRUE(Shown(panel->particleObjs[0].Get()));
  Press(panel->btn_Ad.Get());
  rt.StepFrames(20);
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_FALSE(Shown(panel->particleObjs[0].Get()));
  ASSERT_EQ(rewarded.size(), 1u);
  // The event carries the diamonds as its whole number and 0 as its second figure, so this reward
  // pays diamonds only.
  EXPECT_EQ(rewarded[0], std::make_pair(reward, 0.0));
  // The reward event nobody should send twice pays nothing more.
  ComEventCenter::Broadcast(ComEventTypeEnum::UnlockPanelAdCallBack);
  EXPECT_EQ(rewarded.size(), 1u);
}

// The reward ends in the same place the box stood: the box is gone, the gun is on its space, and
// the saved board holds id 6 there.
TEST_F(BoardPopupsTest, TheGiftBoxGivesItsGunForAVideoAndNoLongerVanishes) {
  Start();
  Videos(true);
  int space = -1;
  GiftBoxPanel* panel = TappedAdBox(space);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->text_LeftLv->text(), "Lv." + controller->gunPropertyDatas[6].id);
  rt.StepSeconds(20);  // past the ad box's 15 s: the panel decides now
  ASSERT_TRUE(BoxOn(space));
  Press(panel->btn_Free.Get());
  rt.StepFrames(20);
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_EQ(BoxOn(space), nullptr);
  ASSERT_TRUE(GunOn(space));
  EXPECT_EQ(GunOn(space)->entity().name(), "6");
  EXPECT_EQ(Board()[static_cast<size_t>(space)], 6);
}

TEST_F(BoardPopupsTest, ClosingTheGiftBoxLosesTheGunAndFreesTheSpace) {
  Start();
  int space = -1;
  GiftBoxPanel* panel = TappedAdBox(space);
  ASSERT_TRUE(panel);
  // Counted while the box still holds its space, so exactly one fewer is expected after closing.
  const int before = OccupiedCount();
  Press(panel->btn_Close.Get());
  rt.StepFrames(2);
  EXPECT_FALSE(IsOpen(panel));
  EXPECT_EQ(BoxOn(space), nullptr);
  EXPECT_EQ(OccupiedCount(), before - 1);
  // An entry of -1 is how the saved board marks an empty space. The saved entry and the live
  // occupied flag must both be freed, or the two would disagree after a reload.
  EXPECT_EQ(Board()[static_cast<size_t>(space)], -1);
  EXPECT_FALSE(Space(space)->entity().Get<DroppableSpace>()->isOccupied);
}

TEST_F(BoardPopupsTest, AWaitForAVideoEndsWithThePanelAndTheButtonIsRestoredAtEveryOpening) {
  Start();
  int space = -1;
  GiftBoxPanel* panel = TappedAdBox(space);
  ASSERT_TRUE(panel);
  Press(panel->btn_Free.Get());
  EXPECT_FALSE(Shown(&panel->btn_Free->entity()));
  EXPECT_TRUE(Shown(panel->btn_FreeGray.Get()));
  EXPECT_TRUE(panel->VideoWaiting());
  Press(panel->btn_Close.Get());
  EXPECT_FALSE(panel->VideoWaiting());
  // A video loads afterwards: nothing plays and no gun comes for the closed box.
  Videos(true);
  rt.StepSeconds(12);
  EXPECT_EQ(GunOn(space), nullptr);
  // The simulator's record of delivered events shows that no video was opened, which a missing gun
  // alone would not prove.
  for (const auto& note : sdk.delivered()) EXPECT_NE(note.event, engine::AdEvent::RewardedVideoOpened);

  // The next box opens the same panel with its video button shown again.
  GiftBoxPanel* again = TappedAdBox(space);
  // The same panel object is reused for the next box, so whatever the last opening left greyed
  // would still be grey if opening did not restore it.
  ASSERT_EQ(again, panel);
  EXPECT_TRUE(Shown(&panel->btn_Free->entity()));
  EXPECT_FALSE(Shown(panel->btn_FreeGray.Get()));
}

// The gift box has its own check above; this one covers the other two pop-ups. Each is opened
// without a video, greyed by a tap, closed and opened again.
TEST_F(BoardPopupsTest, EachPopUpRestoresItsVideoButtonWhenItOpens) {
  Start();
  Offer(false);
  auto* level = dynamic_cast<LevelUpPanel*>(Panels().GetUI(ComPanelType::LevelUpPanel));
  ASSERT_TRUE(level);
  Press(level->btn_Free.Get());  // no video: greyed
  EXPECT_TRUE(Shown(level->btn_FreeGray.Get()));
  Press(level->btn_Close.Get());
  Offer(false);
  // Checked with no video available, so the button comes back because the panel opened and not
  // because an ad loaded.
  EXPECT_TRUE(Shown(&level->btn_Free->entity()));
  EXPECT_FALSE(Shown(level->btn_FreeGray.Get()));

  PanelBase* opened = Panels().PushPanel(ComPanelType::UnlockPanel);
  ASSERT_TRUE(opened);
  auto* unlock = opened->entity().Get<UnlockPanel>();
  rt.StepFrames(1);
  Press(unlock->btn_Ad.Get());
  EXPECT_TRUE(Shown(unlock->btn_AdGray.Get()));
  Press(unlock->btn_Close.Get());
  rt.StepFrames(1);
  Panels().PushPanel(ComPanelType::UnlockPanel);
  EXPECT_TRUE(Shown(&unlock->btn_Ad->entity()));
  EXPECT_FALSE(Shown(unlock->btn_AdGray.Get()));
}

// One press is enough: the video loads during the wait, and the panel then acts as if the button
// had been tapped again. The upgrade to gun 4 arrives without a second press.
TEST_F(BoardPopupsTest, TheWaitRepeatsTheTapWhenAVideoLoadsInTime) {
  Start();
  LevelUpPanel* panel = Offer(false);
  ASSERT_TRUE(panel);
  Press(panel->btn_Free.Get());
  EXPECT_TRUE(panel->VideoWaiting());
  sdk.SetVideoFill(true);
  rt.StepSeconds(3);
  rt.StepFrames(20);
  EXPECT_FALSE(IsOpen(panel));
  ASSERT_TRUE(GunOn(3));
  EXPECT_EQ(GunOn(3)->entity().name(), "4");
}

}  // namespace
