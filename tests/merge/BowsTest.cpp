// The board's guns: the rebuild from the save (tampered lists included), placing, the free
// level-up offer, merges and a new highest level, the hint hand and auto-merge.
#include <algorithm>
#include <climits>

#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

// Fills the list up to 12 entries with -1, the mark for an empty space: List({3, -1, 5, 5}) is
// those four followed by eight -1.
std::vector<int> List(std::initializer_list<int> head) {
  std::vector<int> list(head);
  list.resize(12, -1);
  return list;
}

class BowsTest : public BoardWorld {
 protected:
  // Takes the space by its place among the board's children, so the order of the children has to
  // match the order of the saved list.
  engine::Transform* Space(int i) const { return spaces->transform().GetChild(static_cast<size_t>(i)); }
  // Returns null when no gun stands on the space. Callers that use the result directly rely on the
  // gun being there.
  Draggable* GunOn(int i) const {
    for (Draggable* gun : bows->Guns())
      if (gun->spaceTrans.Get() == Space(i)) return gun;
    return nullptr;
  }
};

TEST_F(BowsTest, RebuildPutsEachSavedGunOnItsSpace) {
  FreshSave().SpaceUseList = List({3, -1, 5, 5});
  StartDemo();
  EXPECT_EQ(GunNames(), (std::vector<std::string>{"3", "5", "5"}));
  for (int i : {0, 2, 3}) {
    Draggable* gun = GunOn(i);
    ASSERT_NE(gun, nullptr) << i;
    EXPECT_EQ(gun->ID, Board()[static_cast<size_t>(i)]);
    EXPECT_EQ(gun->entity().tag(), "Draggable");
    EXPECT_EQ(gun->transform().position(), Space(i)->position());
    EXPECT_TRUE(Space(i)->entity().Get<DroppableSpace>()->isOccupied);
  }
  EXPECT_FALSE(Space(1)->entity().Get<DroppableSpace>()->isOccupied);
  EXPECT_EQ(Board(), List({3, -1, 5, 5}));
  // The income is the sum over the guns on the board: one gun 3 and two guns 5, each with the
  // profit in its own table row.
  EXPECT_DOUBLE_EQ(controller->FreshRevenue(),
                   ComposeGameController::GetDouble(controller->gunPropertyDatas[3].profitPerSecond) +
                       2 * ComposeGameController::GetDouble(controller->gunPropertyDatas[5].profitPerSecond));
}

TEST_F(BowsTest, ATamperedBoardNeverCrashesAndBadEntriesReadAsEmpty) {
  // Each message names the space index and the value refused there. Changing a case below means
  // changing this list too: the long list of twenty 2s, for example, accounts for the entries "4 =
  // 2" to "19 = 2".
  const ExpectFaults declared{"存档格子数据无效: 0 = 2147483647", "存档格子数据无效: 0 = 40",
                              "存档格子数据无效: 1 = -7",         "存档格子数据无效: 1 = 1000",
                              "存档格子数据无效: 10 = 2",         "存档格子数据无效: 11 = 2",
                              "存档格子数据无效: 11 = 4",         "存档格子数据无效: 12 = 2",
                              "存档格子数据无效: 13 = 2",         "存档格子数据无效: 14 = 2",
                              "存档格子数据无效: 15 = 2",         "存档格子数据无效: 16 = 2",
                              "存档格子数据无效: 17 = 2",         "存档格子数据无效: 18 = 2",
                              "存档格子数据无效: 19 = 2",         "存档格子数据无效: 3 = -2147483648",
                              "存档格子数据无效: 4 = 2",          "存档格子数据无效: 5 = 2",
                              "存档格子数据无效: 6 = 2",          "存档格子数据无效: 7 = 2",
                              "存档格子数据无效: 8 = 2",          "存档格子数据无效: 9 = 2"};
  struct Case {
    const char* what;
    std::optional<std::vector<int>> saved;
    std::vector<int> board;  // after the rebuild
    size_t guns;
  };
  std::vector<int> beyond = List({1});
  beyond[11] = 4;  // a gun on a space a level-1 board does not have
  std::vector<int> longList(20, 2);
  // A level-1 board has four spaces, so the first four 2s stand and the other sixteen become -1.
  // The saved list keeps its length of 20 and is not cut to 12.
  std::vector<int> longBoard = List({2, 2, 2, 2});
  longBoard.resize(20, -1);
  // Valid ids run from 0 to 39, so 39 stays while 40 and -7 read as empty. An empty or absent list
  // gives the starting board with gun 0 on the first space, and a short list is filled up with -1.
  const Case cases[] = {
      {"ids outside 0..39", List({40, -7, 39, INT_MIN}), List({-1, -1, 39, -1}), 1},
      {"huge ids", List({INT_MAX, 1000, 0}), List({-1, -1, 0}), 1},
      {"beyond the spaces", beyond, List({1}), 1},
      {"a long list", longList, longBoard, 4},
      {"an empty list", std::vector<int>{}, List({0}), 1},
      {"no list", std::nullopt, List({0}), 1},
      {"a short list", std::vector<int>{5, 6}, List({5, 6}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshSave().SpaceUseList = c.saved;
    StartDemo();
    EXPECT_EQ(Board(), c.board);
    EXPECT_EQ(GunNames().size(), c.guns);
    // A refused id must not reach the profit table either, or the sum could turn into a
    // meaningless number.
    EXPECT_TRUE(std::isfinite(controller->FreshRevenue()));
    // A second of running lets the timed work meet the repaired board as well.
    rt.StepSeconds(1);
  }
}

TEST_F(BowsTest, ObtainedGunsAreCountedOnlyInsideTheList) {
  FreshSave();
  StartDemo();
  auto& counts = *save().AchievementNumList;
  // The second argument picks the overload: false is the plain purchase, 4 is a box code. Both
  // count the gun when it is added, with no frame in between.
  bows->AddBow(2, false);
  bows->AddBow(2, 4);
  EXPECT_EQ(counts[2], 2);
  const size_t size = counts.size();
  // One index below the list and one just past its end: neither may write outside it or make it
  // grow.
  bows->GetGunNum(-1);
  bows->GetGunNum(static_cast<int>(size));
  EXPECT_EQ(counts.size(), size);
}

TEST_F(BowsTest, FreeLevelUpOfferForABoughtGunJustBelowTheBuyLevel) {
  FreshSave().MaxGunLevel = 8;
  StartDemo();
  // Level 8 is row 7, as rows count from 0. The first figure in coinsBuy is the gun id that the
  // offer rule measures from.
  auto& row = controller->QuickBuyPool->quickBuyPools[7];
  const int c = row.coinsBuy.front();
  // The cases go down to c - 5, which has to remain a valid id, so c must be at least 5.
  ASSERT_GE(c, 5);
  // The pool is copied before its chances are changed, so the original table keeps its own values.
  auto sure = std::make_shared<CompoundInterface::FreeLevelUpPool>(*bows->freeLevelUpPool);
  for (auto& offer : sure->freeLevelUpDatas) offer.levelupchance = 2;  // always under the draw
  bows->freeLevelUpPool = sure;

  // The held gun is a board write like any other: the income is refreshed.
  static int revenue;
  revenue = 0;
  ComEventCenter::AddListener(ComEventTypeEnum::FreshRevenue, CallBack<>(+[] { ++revenue; }));

  struct Case {
    int id;
    bool video;
    bool offer;
  };
  // An offer needs an id from c - 4 to c - 1 and a video ready. With c = 10, guns 6 and 9 get one,
  // while 10 and 5 fall just outside, and 9 without a video gets none.
  for (Case k : {Case{c - 1, true, true}, Case{c - 4, true, true}, Case{c, true, false}, Case{c - 5, true, false},
                 Case{c - 1, false, false}}) {
    SCOPED_TRACE(k.id);
    video = k.video;
    pushed.clear();
    closed.clear();
    // Zero stands for no offer, so a value left by the last case would hide a missing or an
    // unwanted one.
    controller->RightId = 0;
    const int before = static_cast<int>(GunNames().size());
    const size_t freeBefore = spaces->GetUnoccupied().size();
    ASSERT_GT(freeBefore, 0u);
    revenue = 0;
    bows->AddBow(k.id, 1);  // a store purchase: box code 1
    // One space is used up either way, by the gun itself or by the offer that holds it.
    EXPECT_EQ(spaces->GetUnoccupied().size(), freeBefore - 1);
    if (k.offer) {
      EXPECT_EQ(controller->LeftId, k.id);
      // The offer row is chosen by the distance below c: c - 1 reads row 0 and c - 4 reads row 3.
      // The upgrade is the bought id plus that row's pluslevel.
      EXPECT_EQ(controller->RightId, k.id + sure->freeLevelUpDatas[static_cast<size_t>(c - k.id - 1)].pluslevel);
      EXPECT_TRUE(controller->isStoreBuy);
      EXPECT_EQ(pushed, std::vector<ComPanelType>{ComPanelType::LevelUpPanel});
      EXPECT_EQ(closed, std::vector<ComPanelType>{ComPanelType::StorePanel});  // only the store, not the top
      // The bought gun is not on the board while the offer is open, though its space is already
      // taken.
      EXPECT_EQ(static_cast<int>(GunNames().size()), before);
      // The held space keeps the bought gun in the save until the offer is settled.
      engine::Transform* held = controller->occuedSpace.Get();
      ASSERT_NE(held, nullptr);
      // A space is named after its index, so the name leads back to its entry in the saved list.
      EXPECT_EQ(Board()[static_cast<size_t>(std::stoi(held->entity().name()))], k.id);
      EXPECT_EQ(revenue, 1);
    } else {
      EXPECT_EQ(controller->RightId, 0);
      EXPECT_TRUE(pushed.empty());
      EXPECT_EQ(static_cast<int>(GunNames().size()), before + 1);
    }
    // Clear the board for the next case.
    for (Draggable* gun : bows->Guns()) {
      gun->LeaveSpace();
      engine::DestroyNow(&gun->entity());
    }
    // An offer holds its space without a gun on it, so the loop above cannot free it. Without this
    // reset the later cases would run out of free spaces.
    for (engine::Transform* t : spaces->transform().children()) t->entity().Get<DroppableSpace>()->isOccupied = false;
  }

  // The buy button's purchase: an offer holds the space without closing anything.
  video = true;
  pushed.clear();
  closed.clear();
  revenue = 0;
  bows->AddBow(c - 2, true);
  EXPECT_EQ(revenue, 1);
  EXPECT_FALSE(controller->isStoreBuy);
  EXPECT_EQ(pushed, std::vector<ComPanelType>{ComPanelType::LevelUpPanel});
  EXPECT_TRUE(closed.empty());

  // With no level-up panel that can open, the bought gun is placed as if the offer was declined,
  // on a store purchase (in its box) and on the buy button alike.
  BoardServices::pushPanel = nullptr;
  // The argument types matter in this loop: 1 is a box code and true is the buy button, and they
  // select different overloads.
  for (bool store : {true, false}) {
    SCOPED_TRACE(store ? "store" : "buy button");
    const size_t guns = GunNames().size();
    if (store)
      bows->AddBow(c - 1, 1);
    else
      bows->AddBow(c - 1, true);
    EXPECT_EQ(GunNames().size(), guns + 1);
    // Both traces of the offer must be cleared when the panel fails to open, or a later step could
    // settle an offer that was never shown.
    EXPECT_EQ(controller->occuedSpace.Get(), nullptr);
    EXPECT_EQ(controller->RightId, 0);
  }
  const std::vector<int> board = Board();
  // One gun from each round, so both were written to the saved board too.
  EXPECT_EQ(std::count(board.begin(), board.end(), c - 1), 2);
}

TEST_F(BowsTest, MergeToANewHighestLevelSendsItsEventsInOrder) {
  // Gun ids count from 0 and levels from 1: guns 0 to 2 are levels 1 to 3, so merging two 2s makes
  // gun 3, which is level 4 and a new highest.
  FreshSave().MaxGunLevel = 3;
  save().SpaceUseList = List({2, 2, 0, 0});
  save().MergeTimes = 4;
  StartDemo();
  // The listeners are captureless and can only reach the list through a static pointer, which must
  // be set before the first event.
  static std::vector<std::string>* out;
  std::vector<std::string> events;
  out = &events;
  ComEventCenter::AddListener(ComEventTypeEnum::FreshMainUI, CallBack<>(+[] { out->push_back("FreshMainUI"); }));
  ComEventCenter::AddListener(ComEventTypeEnum::setRedPoint, CallBack<>(+[] { out->push_back("setRedPoint"); }));
  ComEventCenter::AddListener(ComEventTypeEnum::Set3DItem,
                              CallBack<int>(+[](int g) { out->push_back("Set3DItem " + std::to_string(g)); }));
  ComEventCenter::AddListener(ComEventTypeEnum::FreshBuyGun, CallBack<>(+[] { out->push_back("FreshBuyGun"); }));
  ComEventCenter::AddListener(ComEventTypeEnum::GuideNewGunUnlock, CallBack<int>(+[](int id) {
                                out->push_back("GuideNewGunUnlock " + std::to_string(id));
                              }));
  BoardServices::pushPanel = [](ComPanelType panel) {
    out->push_back("push " + std::to_string(static_cast<int>(panel)));
  };

  // The dragged gun leaves space 0 and the result stands on the target, space 1, which gives {-1,
  // 3, 0, 0}.
  GunOn(0)->CheckAndExecute(&GunOn(1)->entity());
  rt.StepSeconds(0.4);  // the merged gun lands 0.3 s after the drop
  // The order is part of the check. Set3DItem carries the level, 4, while GuideNewGunUnlock
  // carries the id, 3, of the same gun.
  const std::vector<std::string> expected = {
      "setRedPoint",  // the new gun counted
      "FreshMainUI", "setRedPoint",
      "Set3DItem 4", "push " + std::to_string(static_cast<int>(ComPanelType::UnlockPanel)),
      "FreshBuyGun", "GuideNewGunUnlock 3"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(save().MaxGunLevel, 4);
  EXPECT_EQ(save().SelectGun, 4);
  EXPECT_EQ(save().MergeTimes, 5);
  EXPECT_EQ(Board(), List({-1, 3, 0, 0}));

  // A merge below the highest level: no unlock; the daily count stays at 5.
  events.clear();
  GunOn(2)->CheckAndExecute(&GunOn(3)->entity());
  rt.StepSeconds(0.4);
  EXPECT_EQ(events, std::vector<std::string>{"setRedPoint"});
  EXPECT_EQ(save().MergeTimes, 5);
  EXPECT_EQ(Board(), List({-1, 3, -1, 1}));

  // The experience of each merged pair arrives with its orb, 0.8 s later.
  const int exp = save().PlayerExp;
  // The first drop was 0.8 s ago and landed after 0.3 s, so its orb is due at about 1.1 s and the
  // second one's at about 1.5 s. Nothing is credited yet, and the next second covers both.
  EXPECT_EQ(save().PlayerExp, 0);
  rt.StepSeconds(1);
  // The experience comes from the rows of the guns merged, 2 and 0, and not from those of the guns
  // they became.
  EXPECT_EQ(save().PlayerExp, exp + std::stoi(controller->gunPropertyDatas[2].mergeExp) +
                                  std::stoi(controller->gunPropertyDatas[0].mergeExp));
}

// Id 39 is level 40, the last one, so a pair of them has nothing to become and stays. Two 38s
// still merge into a 39, and the highest level remains 40.
TEST_F(BowsTest, TopLevelGunsNeverMerge) {
  FreshSave().MaxGunLevel = 40;
  save().SpaceUseList = List({38, 38, 39, 39});
  StartDemo();
  GunOn(2)->CheckAndExecute(&GunOn(3)->entity());
  rt.StepSeconds(0.4);
  EXPECT_EQ(Board(), List({38, 38, 39, 39}));
  GunOn(0)->CheckAndExecute(&GunOn(1)->entity());
  rt.StepSeconds(0.4);
  EXPECT_EQ(Board(), List({-1, 39, 39, 39}));
  EXPECT_EQ(save().MaxGunLevel, 40);
}

TEST_F(BowsTest, HintShowsTheEarlierPairAutoMergeTakesTheLaterOne) {
  // The saved list uses six spaces, more than the four of a level-1 board, so a higher player
  // level is needed for the guns to be kept.
  FreshSave().PlayerLevel = 3;
  save().SpaceUseList = List({39, 5, 2, 39, 5, 2});
  StartDemo();
  bows->CheckGuideHand(true);
  // The hint appears after five seconds without a merge: still hidden at 4.9 s, shown at 5.1 s.
  rt.StepSeconds(4.9);
  EXPECT_FALSE(hand->activeSelf());
  rt.StepSeconds(0.2);
  ASSERT_TRUE(hand->activeSelf());
  EXPECT_TRUE(bows->isContinue);
  // Level 40 is skipped: the first pair is the two 5s.
  EXPECT_EQ(bows->startPos.Get(), &GunOn(1)->transform());
  EXPECT_EQ(bows->endPos.Get(), &GunOn(4)->transform());
  rt.StepSeconds(0.5);
  const engine::Vector3 from = GunOn(1)->transform().position(), to = GunOn(4)->transform().position();
  const engine::Vector3 at = hand->transform().position();
  // Half a second in, the hand is clear of both guns, so it is moving between them and not parked
  // on one.
  EXPECT_GT(glm::distance(at, from), 1.0f);
  EXPECT_GT(glm::distance(at, to), 1.0f);
  bows->CheckGuideHand(false);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(bows->isContinue);

  // Auto-merge: the last pair found wins (the second 2 onto the first 2).
  bows->AutoCompare();
  rt.StepSeconds(0.4);
  EXPECT_EQ(Board(), List({39, 5, 3, 39, 5, -1}));
}

TEST_F(BowsTest, AutoMergeLoopMergesEveryHalfSecond) {
  FreshSave().OpenAuto = true;
  save().PlayerLevel = 2;
  save().SpaceUseList = List({0, 0, 0, 0});
  // Registering "demo" again replaces the fixture's scene with one that also has the button. It is
  // attached while the scene is built, before the first frame sets the gun layer up.
  engine::Scenes::Register("demo", [this] {
    BuildDemo();
    auto* button = engine::Entity::CreateWith<engine::ui::UiTransform>("Auto");
    button->Add<engine::ui::Button>();
    bows->autoComBtn = button;
  });
  StartDemo();
  engine::Entity* button = bows->autoComBtn.Get();
  ASSERT_TRUE(button->activeSelf());
  button->Get<engine::ui::Button>()->Press();
  // Drops come at 0.5, 1.0 and 1.5 s and land 0.3 s later. So four guns stand at 0.45 s, three at
  // 0.85 s, and one, the gun 2, by 2.35 s.
  rt.StepSeconds(0.45);
  EXPECT_EQ(GunNames().size(), 4u);
  rt.StepSeconds(0.4);  // the first merge lands 0.3 s after its drop
  EXPECT_EQ(GunNames().size(), 3u);
  rt.StepSeconds(1.5);
  EXPECT_EQ(GunNames(), std::vector<std::string>{"2"});  // 0+0, 0+0, 1+1
}

// The button is created active, so finding it inactive after the start shows that the set-up read
// the saved switch and hid it.
TEST_F(BowsTest, AutoMergeButtonHiddenWithoutTheDeveloperSwitch) {
  FreshSave().OpenAuto = false;
  engine::Scenes::Register("demo", [this] {
    BuildDemo();
    auto* button = engine::Entity::CreateWith<engine::ui::UiTransform>("Auto");
    button->Add<engine::ui::Button>();
    bows->autoComBtn = button;
  });
  StartDemo();
  EXPECT_FALSE(bows->autoComBtn->activeSelf());
}

}  // namespace
