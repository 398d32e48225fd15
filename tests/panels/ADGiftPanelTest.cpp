// The daily video gifts: the list's marks from the claim pointer, each reward kind's display and
// payment, the pointer moving on, covered and claimed rows that never pay, the video wait and its
// button, and a table row the game cannot read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AdSimulator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/ADMgr.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/DailyAdGift.h"
#include "foundation/UIEventListener.h"
#include "panels/ADGiftPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

using engine::ui::UiTransform;

// Opens the daily gift panel over a home screen with small hand-made gift tables and a simulated
// ad SDK, then checks what its rows show and pay. Open stores the table and the claim pointer
// before pushing the panel, since the rows are built from both. Claim presses a row's button and
// runs the frames in which the video ends, after which the result is read from the paid list, the
// save and the rows. The pointer counts from 1 while the rows are indexed from 0, so pointer 3
// means row index 2.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, int w, int h) {
  return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Texture>(name, w, h));
}

// The id is worked out from the size before the row is added, so ids run 1, 2, 3 in table order,
// matching the claim pointer.
std::vector<Class::DailyAdGift> Table(const std::vector<std::pair<std::string, int>>& rows) {
  std::vector<Class::DailyAdGift> out;
  for (const auto& [type, num] : rows) out.push_back({static_cast<int>(out.size()) + 1, type, num});
  return out;
}

class ADGiftWorld : public panels_test::GunSelectWorld {
 protected:
  engine::AdSimulator sdk{rt, {2, 0, 0, 0}};
  ADMgr* ads = nullptr;

  // The panel template and the saved guns have to be in place before StartHome. The ad wrapper is
  // created after it and ends up with a video ready, so tests that need a missing video take it
  // away themselves.
  void SetUp() override {
    GunSelectWorld::SetUp();
    engine::Templates::Register("Test/ADGiftPanel", BuildPanel);
    panelTemplates = {"Test/ADGiftPanel"};
    save().SpaceUseList = std::vector<int>{3, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    StartHome();
    GameManager::Instance()->isCanClick = true;
    ads = engine::Entity::Create("ADMgr")->Add<ADMgr>();
    ads->UseSdk(&sdk);
    Videos(true);
  }
  void TearDown() override {
    GunSelectWorld::TearDown();
    // The wrapper was given a pointer to sdk, and this fixture's members are destroyed before
    // those of its base, so the run is ended while sdk still exists. The check avoids quitting
    // twice.
    if (!rt.quitting()) rt.Quit();
  }
  void OnHome() override { ListenForRewards(); }

  // Declaring Node here hides the base's version with three arguments, hence the qualified call.
  static engine::Entity* Node(const char* name, engine::Entity* parent) {
    return GunSelectWorld::Node(name, parent, {100, 100});
  }
  // Builds the panel with a single row under the grid; longer tables make the panel add further
  // rows of the same shape. The node names are the paths by which the tests find the parts, so
  // renaming one breaks Part and TextOf.
  static engine::Entity* BuildPanel() {
    engine::Entity* root = Node("ADGiftPanel", nullptr);
    auto* panel = root->Add<ADGiftPanel>();
    panel->btn_Close = Node("btn_Close", root);
    panel->_freeText = Node("_freeText", root)->Add<engine::ui::Text>();
    engine::Entity* grid = Node("_Grid", root);
    engine::Entity* row = Node("Row", grid);
    Node("Text", Node("Index", row))->Add<engine::ui::Text>();
    Node("ADBtn", row)->Add<engine::ui::Button>();
    engine::Entity* grey = Node("AdButtonGrey", row);
    Node("Text", grey)->Add<engine::ui::Text>();
    // Starts hidden; it takes the video button's place only during a wait for a video.
    grey->SetActive(false);
    Node("RewardCount", row)->Add<engine::ui::Text>();
    engine::Entity* image = Node("RewardImage", row);
    image->Add<engine::ui::Image>();
    // Neither coordinate is 0, so a test can tell that x 30 is kept while y 55 is replaced.
    image->transformAs<UiTransform>().SetAnchoredPosition({30, 55});
    Node("RedPoint", row);
    Node("Text", Node("ADGray", row))->Add<engine::ui::Text>();
    panel->_Grid = &grid->transform();
    // The two pictures differ in size, so the image's size shows which one it was fitted to.
    panel->_SpriteGold = Picture("Gold", 150, 120);
    panel->_SpriteDiamond = Picture("Diamond", 90, 110);
    return root;
  }

  // The frames let the simulator's fill reach the wrapper's flag. A failed assertion here leaves
  // only this helper, not the test body that called it.
  void Videos(bool on) {
    sdk.SetVideoFill(on);
    rt.StepFrames(6);
    ASSERT_EQ(ads->GetVideo, on);
  }

  // Sets the table and pointer first, then pushes the panel and gives it two frames. Tests go on
  // using the pointer from the first opening after closing and opening again, so they rely on the
  // panel being kept and reused.
  ADGiftPanel* Open(const std::vector<Class::DailyAdGift>& table, int pointer) {
    GameManager::Instance()->DailyAdGift = table;
    save().AdGiftIndex = pointer;
    auto* panel = dynamic_cast<ADGiftPanel*>(panels->PushPanel(ComPanelType::ADGiftPanel, false));
    rt.StepFrames(2);
    return panel;
  }
  // Closes the way a player does, through the listener the panel itself put on its close button,
  // and leaves half a second for the closing to finish.
  void Close(ADGiftPanel& panel) {
    engine::ui::PointerData data;
    panel.btn_Close->Get<UIEventListener>()->OnPointerDown(data);
    rt.StepSeconds(0.5);
  }
  // The rows shown, in list order.
  static std::vector<engine::Entity*> Rows(ADGiftPanel& panel) {
    std::vector<engine::Entity*> out;
    for (engine::Transform* t : panel._Grid->children())
      if (t->entity().activeSelf()) out.push_back(&t->entity());
    return out;
  }
  static engine::Entity* Part(engine::Entity* row, const char* path) { return &row->transform().Child(path)->entity(); }
  static std::string TextOf(engine::Entity* row, const char* path) {
    return Part(row, path)->Get<engine::ui::Text>()->text();
  }
  // The row's video button pressed, and the video watched to its end.
  void Claim(engine::Entity* row) {
    Part(row, "ADBtn")->Get<engine::ui::Button>()->Press();
    rt.StepFrames(10);
  }
  // Expected texts come from the same language lookup as the panel's, so the tests do not depend
  // on the language in use.
  std::string Tr(const char* key) { return panels->GetStrLanguage(key); }
};

TEST_F(ADGiftWorld, RowsBeforeThePointerAreReceivedTheOneAtItClaimableTheRestLocked) {
  ADGiftPanel* panel = Open(Table({{"Gun", 2}, {"Gold", 10}, {"Diamond", 20}, {"Gun", 4}, {"Diamond", 40}}), 3);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_freeText->text(), Tr("FREEGET"));
  const std::vector<engine::Entity*> rows = Rows(*panel);
  ASSERT_EQ(rows.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    engine::Entity* row = rows[static_cast<size_t>(i)];
    // Pointer 3 is index 2: indexes 0 and 1 are received, 3 and 4 locked.
    const bool claimable = i == 2;
    EXPECT_EQ(row->name(), std::to_string(i)) << "named by its list position";
    EXPECT_EQ(TextOf(row, "Index/Text"), std::to_string(i + 1));
    EXPECT_EQ(Part(row, "RedPoint")->activeSelf(), claimable);
    EXPECT_EQ(Part(row, "ADGray")->activeSelf(), !claimable);
    if (!claimable) {
      EXPECT_EQ(TextOf(row, "ADGray/Text"), Tr(i < 2 ? "RECEIVED" : "locked"));
    }
    // The button stays active under the cover too, so the cover being shown is not what stops a
    // claim; CoveredAndClaimedRowsNeverPay presses such buttons.
    EXPECT_TRUE(Part(row, "ADBtn")->activeSelf());
    EXPECT_FALSE(Part(row, "AdButtonGrey")->activeSelf());
    EXPECT_EQ(TextOf(row, "AdButtonGrey/Text"), Tr("isLoading"));
  }
  // Were both texts the same, the comparison in the loop could not tell received from locked.
  EXPECT_NE(Tr("RECEIVED"), Tr("locked"));
  // A shorter table on the next opening: the spare rows are hidden, not dropped.
  Close(*panel);
  Open(Table({{"Diamond", 5}, {"Diamond", 6}}), 1);
  EXPECT_EQ(Rows(*panel).size(), 2u);
  EXPECT_EQ(panel->_Grid->children().size(), 5u);
}

TEST_F(ADGiftWorld, EachRewardKindShowsItsPictureAndAmount) {
  // The air-drop row of the highest gun (10) names gun level 7: its picture, not the highest gun's.
  save().MaxGunLevel = 10;
  auto pool = std::make_shared<CompoundInterface::AirDropPool>();
  pool->airDropDatas.resize(12);
  // Index 9 is gun level 10. The second level differs from the first, so taking the wrong one
  // would show another picture.
  pool->airDropDatas[9].randomLevel1 = 7;
  pool->airDropDatas[9].randomLevel2 = 9;
  controller->AirDropPool = pool;
  controller->Sprite_Gun.clear();
  for (int k = 0; k < 40; ++k) controller->Sprite_Gun.push_back(Picture("Gun" + std::to_string(k), 64, 64));
  // Gun level 7 is index 6 in the gun table, whose resource ID \"6\" leads to Sprite_Gun[6], the
  // picture expected below.
  ASSERT_EQ(controller->gunPropertyDatas[6].resourceID, "6");
  // A Gold row's number is in minutes of income: 10 becomes 10 * 60 = 600 seconds, and the amount
  // shown is the revenue times 600. A revenue of 0 would make that check empty.
  const double revenue = controller->FreshRevenue();
  ASSERT_GT(revenue, 0);

  ADGiftPanel* panel = Open(Table({{"Gun", 4}, {"Gold", 10}, {"Diamond", 25}}), 1);
  const std::vector<engine::Entity*> rows = Rows(*panel);
  ASSERT_EQ(rows.size(), 3u);
  struct Case {
    std::shared_ptr<engine::Sprite> picture;
    engine::Vector2 position, size;
    std::string count;
  };
  const std::vector<Case> cases = {
      {controller->Sprite_Gun[6], {30, -20}, {200, 200}, "x4"},
      {panel->_SpriteGold, {30, 0}, {150, 120}, "x" + ComposeGameController::GetString(revenue * 600)},
      {panel->_SpriteDiamond, {30, 0}, {90, 110}, "x25"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Entity* image = Part(rows[i], "RewardImage");
    EXPECT_EQ(image->Get<engine::ui::Image>()->sprite(), cases[i].picture);
    EXPECT_EQ(image->transformAs<UiTransform>().anchoredPosition(), cases[i].position) << "x is kept";
    // The gun picture is 64 by 64 but is shown at a fixed 200 by 200; gold and diamond take their
    // picture's own size.
    EXPECT_EQ(image->transformAs<UiTransform>().sizeDelta(), cases[i].size);
    EXPECT_EQ(TextOf(rows[i], "RewardCount"), cases[i].count);
  }
}

TEST_F(ADGiftWorld, AClaimPaysItsRowMovesThePointerOnAndUpdatesTheList) {
  // A paid entry is diamonds first, coins second. A coin value of -1 stands for the amount worked
  // out during the test, because it depends on the income at that time.
  struct Case {
    std::string type;
    int num;
    std::vector<std::pair<int, double>> paid;
    int guns;
  };
  // Coins are paid at the income of the moment of the reward, not of the list's building.
  const std::vector<int> laterBoard = {3, 5, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The gun case comes last: its delivery run keeps waiting for a space.
  for (const Case& c : {Case{"Gold", 10, {{0, -1}}, 0}, Case{"Diamond", 20, {{20, 0}}, 0}, Case{"Gun", 4, {}, 4}}) {
    SCOPED_TRACE(c.type);
    save().SpaceUseList = std::vector<int>{3, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    save().NeedSendGunNum = 0;
    paid.clear();
    ADGiftPanel* panel = Open(Table({{"Diamond", 1}, {"Diamond", 2}, {c.type, c.num}, {"Gold", 1}}), 3);
    const std::string shownBefore = TextOf(Rows(*panel)[2], "RewardCount");
    // A third gun joins after the list was built, so the income at the claim differs from the one
    // the row was showing.
    save().SpaceUseList = laterBoard;
    // Worked out before the claim but with the later board already saved, so it is the amount the
    // reward has to pay.
    const double coins = static_cast<double>(controller->GetTimeMoney(static_cast<float>(c.num) * 60.0f));
    Claim(Rows(*panel)[2]);
    EXPECT_EQ(save().AdGiftIndex, 4);
    std::vector<std::pair<int, double>> expected = c.paid;
    for (auto& [d, coin] : expected)
      if (coin < 0) coin = coins;
    EXPECT_EQ(paid, expected);
    // No space is free here: the guns stay owed to the board, the delivery run waiting for one.
    EXPECT_EQ(save().NeedSendGunNum, c.guns);
    EXPECT_EQ(controller->gun4, c.guns > 0) << "the delivery started";
    // The rows are read again without closing the panel, so the claim itself must have refreshed
    // them.
    const std::vector<engine::Entity*> rows = Rows(*panel);
    EXPECT_TRUE(Part(rows[2], "ADGray")->activeSelf()) << "the list updates at once";
    EXPECT_EQ(TextOf(rows[2], "ADGray/Text"), Tr("RECEIVED"));
    EXPECT_TRUE(Part(rows[3], "RedPoint")->activeSelf());
    EXPECT_FALSE(Part(rows[3], "ADGray")->activeSelf());
    // Only the coin amount depends on income; the texts for diamonds and guns are fixed by the
    // table.
    if (c.type == "Gold") {
      EXPECT_NE(TextOf(rows[2], "RewardCount"), shownBefore) << "rebuilt at the new income";
    }
    Close(*panel);
  }
}

TEST_F(ADGiftWorld, TheLastClaimLeavesEveryRowReceived) {
  ADGiftPanel* panel = Open(Table({{"Diamond", 1}, {"Diamond", 2}}), 2);
  Claim(Rows(*panel)[1]);
  // With two rows, 3 lies past the end of the list, so no row is claimable and none is locked.
  EXPECT_EQ(save().AdGiftIndex, 3);
  for (engine::Entity* row : Rows(*panel)) {
    EXPECT_TRUE(Part(row, "ADGray")->activeSelf());
    EXPECT_FALSE(Part(row, "RedPoint")->activeSelf());
    EXPECT_EQ(TextOf(row, "ADGray/Text"), Tr("RECEIVED"));
  }
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{2, 0}}));
}

TEST_F(ADGiftWorld, CoveredAndClaimedRowsNeverPay) {
  ADGiftPanel* panel = Open(Table({{"Diamond", 1}, {"Diamond", 2}, {"Diamond", 3}}), 2);
  // A row behind its cover, pressed anyway (received and locked alike): no video, no reward.
  for (size_t i : {size_t{0}, size_t{2}}) {
    Claim(Rows(*panel)[i]);
    // No pending reward means the press was turned away before a video was asked for, not merely
    // that nothing was paid afterwards.
    EXPECT_FALSE(ads->HasPendingReward());
  }
  EXPECT_TRUE(paid.empty());
  EXPECT_EQ(save().AdGiftIndex, 2);
  Claim(Rows(*panel)[1]);
  ASSERT_EQ(paid.size(), 1u);
  // The gift event of the bus, after the row was paid: the claimed row is not paid again.
  ComEventCenter::Broadcast(ComEventTypeEnum::DailyAdGift);
  // The pointer is now at row 3, which is claimable, so the stray event must pay neither the
  // claimed row nor the next one.
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(save().AdGiftIndex, 3);
  // A closed panel's buttons do nothing.
  Close(*panel);
  // This row is the claimable one, so only the closed panel can be what stops it. Rows still finds
  // it because a row's own active flag does not change when the panel closes.
  Claim(Rows(*panel)[2]);
  EXPECT_FALSE(ads->HasPendingReward());
  EXPECT_EQ(paid.size(), 1u);
}

TEST_F(ADGiftWorld, TheFirstRowIsBoundOnceHoweverOftenTheListIsBuilt) {
  ADGiftPanel* panel = Open(Table({{"Diamond", 1}, {"Diamond", 2}}), 1);
  // The list is built four times in all. A listener added at each building would leave four on a
  // button, and one press could then pay four times.
  for (int i = 0; i < 3; ++i) {
    Close(*panel);
    Open(Table({{"Diamond", 1}, {"Diamond", 2}}), 1);
  }
  for (engine::Entity* row : Rows(*panel))
    EXPECT_EQ(Part(row, "ADBtn")->Get<engine::ui::Button>()->onClick().count(), 1u);
  Claim(Rows(*panel)[0]);
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{1, 0}}));
}

TEST_F(ADGiftWorld, WithoutAVideoTheGreyCopyWaitsAndTheButtonComesBack) {
  ADGiftPanel* panel = Open(Table({{"Diamond", 7}, {"Diamond", 8}}), 1);
  // The wrapper has no video loaded yet.
  ads->GetVideo = false;
  engine::Entity* row = Rows(*panel)[0];
  // The simulator still has a video; only the wrapper's flag says otherwise, and that is enough to
  // start the wait instead of the video.
  Claim(row);
  EXPECT_FALSE(Part(row, "ADBtn")->activeSelf());
  EXPECT_TRUE(Part(row, "AdButtonGrey")->activeSelf());
  EXPECT_TRUE(paid.empty());
  // A video is ready during the wait: it plays at the next check and pays.
  rt.StepSeconds(2.5);
  // The flag is set by hand during the wait. The button is not pressed again, so the payment below
  // comes from the wait's own check.
  ads->GetVideo = true;
  rt.StepSeconds(1);
  rt.StepFrames(10);
  EXPECT_TRUE(Part(row, "ADBtn")->activeSelf());
  EXPECT_FALSE(Part(row, "AdButtonGrey")->activeSelf());
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{7, 0}}));

  // Closing during a wait ends it and gives the row its button back for the next opening.
  Videos(true);
  // The simulator is filled again and only the flag cleared, so a wait that outlived the panel
  // would find a video as soon as the flag returns.
  ads->GetVideo = false;
  // The first claim moved the pointer to 2, so index 1 is now the claimable row.
  row = Rows(*panel)[1];
  Claim(row);
  ASSERT_TRUE(Part(row, "AdButtonGrey")->activeSelf());
  Close(*panel);
  EXPECT_TRUE(Part(row, "ADBtn")->activeSelf());
  EXPECT_FALSE(Part(row, "AdButtonGrey")->activeSelf());
  ads->GetVideo = true;
  // Far longer than the 3.5 seconds in which the first wait found its video and paid, so a wait
  // left running would show up here.
  rt.StepSeconds(12);
  EXPECT_EQ(paid.size(), 1u) << "no video started by a closed panel's wait";
  EXPECT_FALSE(ads->HasPendingReward());
}

TEST_F(ADGiftWorld, ARowOfAnUnknownKindShowsNoAmountAndPaysNothing) {
  // The fault is reported twice, once when the row is built and once when it is claimed; both name
  // the row by its number counted from 1.
  const ExpectFaults declared{"ADGiftPanel: gift row 1 has no reward kind named \"Coins\"",
                              "ADGiftPanel: gift row 1 has no reward kind named \"Coins\"; nothing paid"};
  ADGiftPanel* panel = Open(Table({{"Coins", 5}, {"Diamond", 2}}), 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(log.ContainsError("Coins"));
  const std::vector<engine::Entity*> rows = Rows(*panel);
  EXPECT_EQ(TextOf(rows[0], "RewardCount"), "");
  Claim(rows[0]);
  EXPECT_TRUE(paid.empty());
  // The pointer moves on although nothing was paid. If it stayed, the unreadable row would keep
  // the rows after it locked.
  EXPECT_EQ(save().AdGiftIndex, 2) << "the next gift of the day stays claimable";
  Claim(Rows(*panel)[1]);
  EXPECT_EQ(paid, (std::vector<std::pair<int, double>>{{2, 0}}));
}

TEST(ADGiftRewardType, OnlyTheThreeNamesAreKinds) {
  using GamEnum::eDailyAdRewardType;
  EXPECT_EQ(ADGiftPanel::RewardTypeOf("Gun"), eDailyAdRewardType::Gun);
  EXPECT_EQ(ADGiftPanel::RewardTypeOf("Gold"), eDailyAdRewardType::Gold);
  EXPECT_EQ(ADGiftPanel::RewardTypeOf("Diamond"), eDailyAdRewardType::Diamond);
  // The match is exact: other case, a leading space, a plural or a number gives no kind at all
  // rather than a default one.
  for (const char* other : {"", "gun", "1", "Diamonds", " Gold"})
    EXPECT_FALSE(ADGiftPanel::RewardTypeOf(other)) << other;
}

}  // namespace
