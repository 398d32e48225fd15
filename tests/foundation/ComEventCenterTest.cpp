/*
 * Checks the ComEventCenter bus: its keys, their printed names, the separation of its channels and
 * the errors it raises when callback types disagree. A test registers an EventCallBack built from
 * an object and a method, broadcasts on a key, then compares the text the listeners left behind
 * with the expected list. The argument types deduced at a broadcast must equal those of the
 * registered callback, so the literals used here matter. The later tests use engine components as
 * targets and show what happens to their callbacks when the entity is destroyed.
 */
#include "foundation/ComEventCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "foundation/EventCenter.h"
#include "tests/foundation/BusProbe.h"

using engine::Entity;
using engine::Runtime;
using Calls = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture for each test, so the log starts empty every time.
class ComEventCenterTest : public ::testing::Test {
 protected:
  CallLog log;
};

struct KeyRow {
  ComEventTypeEnum key;
  int value;
  const char* name;
};

// The values run without a break from 0 to 47 and then jump to 54. The numbers and names are
// written out here rather than derived from the enum, so a member that is inserted, moved or
// renamed makes the test fail.
const KeyRow kKeys[] = {
    {ComEventTypeEnum::UnlockPanelAdCallBack, 0, "UnlockPanelAdCallBack"},
    {ComEventTypeEnum::FreshMainUI, 1, "FreshMainUI"},
    {ComEventTypeEnum::FreshDiamond, 2, "FreshDiamond"},
    {ComEventTypeEnum::FreshCoins, 3, "FreshCoins"},
    {ComEventTypeEnum::FreshExp, 4, "FreshExp"},
    {ComEventTypeEnum::FreshIncome, 5, "FreshIncome"},
    {ComEventTypeEnum::FreshSpeed, 6, "FreshSpeed"},
    {ComEventTypeEnum::FreshSpeedTime, 7, "FreshSpeedTime"},
    {ComEventTypeEnum::FreshRevenue, 8, "FreshRevenue"},
    {ComEventTypeEnum::FreshBuyGun, 9, "FreshBuyGun"},
    {ComEventTypeEnum::AddSpace, 10, "AddSpace"},
    {ComEventTypeEnum::PlayerLevelUpAdDouble, 11, "PlayerLevelUpAdDouble"},
    {ComEventTypeEnum::ResetSpacePos, 12, "ResetSpacePos"},
    {ComEventTypeEnum::AirDropAdGet, 13, "AirDropAdGet"},
    {ComEventTypeEnum::OpenAirDrop, 14, "OpenAirDrop"},
    {ComEventTypeEnum::Set3DItem, 15, "Set3DItem"},
    {ComEventTypeEnum::AddItemNeedObj, 16, "AddItemNeedObj"},
    {ComEventTypeEnum::AddItem, 17, "AddItem"},
    {ComEventTypeEnum::AddItemWithBox, 18, "AddItemWithBox"},
    {ComEventTypeEnum::VideoStoreSend, 19, "VideoStoreSend"},
    {ComEventTypeEnum::ChangeBuyButtonSprite, 20, "ChangeBuyButtonSprite"},
    {ComEventTypeEnum::OffLineCallBack, 21, "OffLineCallBack"},
    {ComEventTypeEnum::addRewardParPanel, 22, "addRewardParPanel"},
    {ComEventTypeEnum::setRedPoint, 23, "setRedPoint"},
    {ComEventTypeEnum::SpeedAdCallBack, 24, "SpeedAdCallBack"},
    {ComEventTypeEnum::SignInAdCallBack, 25, "SignInAdCallBack"},
    {ComEventTypeEnum::RotateAdCallBack, 26, "RotateAdCallBack"},
    {ComEventTypeEnum::FreeUpdateAdCallBack, 27, "FreeUpdateAdCallBack"},
    {ComEventTypeEnum::WatchADToChargeSkillCallBack, 28, "WatchADToChargeSkillCallBack"},
    {ComEventTypeEnum::WatchADForDoubleDiamondRewardCallBack, 29, "WatchADForDoubleDiamondRewardCallBack"},
    {ComEventTypeEnum::WatchADToRelifetCallBack, 30, "WatchADToRelifetCallBack"},
    {ComEventTypeEnum::WatchADToRelifeCallBack_Diamond, 31, "WatchADToRelifeCallBack_Diamond"},
    {ComEventTypeEnum::WatchADToGetLimitGift, 32, "WatchADToGetLimitGift"},
    {ComEventTypeEnum::WatchAdToGetGole, 33, "WatchAdToGetGole"},
    {ComEventTypeEnum::WatchADToGetDiamond, 34, "WatchADToGetDiamond"},
    {ComEventTypeEnum::WatchADToGetDiamond_Tips, 35, "WatchADToGetDiamond_Tips"},
    {ComEventTypeEnum::WatchADToGetDoubleCoin, 36, "WatchADToGetDoubleCoin"},
    {ComEventTypeEnum::WatchADToGetBigBoxGun, 37, "WatchADToGetBigBoxGun"},
    {ComEventTypeEnum::WatchAdGetRallyTimes, 38, "WatchAdGetRallyTimes"},
    {ComEventTypeEnum::WatchAdGetArenaTimes, 39, "WatchAdGetArenaTimes"},
    {ComEventTypeEnum::DailyAdGift, 40, "DailyAdGift"},
    {ComEventTypeEnum::WaitThreeSecondShowHandGuard, 41, "WaitThreeSecondShowHandGuard"},
    {ComEventTypeEnum::GuideToTapShoot, 42, "GuideToTapShoot"},
    {ComEventTypeEnum::GuideNewGunUnlock, 43, "GuideNewGunUnlock"},
    {ComEventTypeEnum::BuyStorePopItem, 44, "BuyStorePopItem"},
    {ComEventTypeEnum::GuideOpenPanel, 45, "GuideOpenPanel"},
    {ComEventTypeEnum::OpenRotatePanelGuide, 46, "OpenRotatePanelGuide"},
    {ComEventTypeEnum::CoinShake, 47, "CoinShake"},
    {ComEventTypeEnum::FreshVIP, 54, "FreshVIP"},
};

TEST_F(ComEventCenterTest, EveryMemberHasItsValueAndName) {
  // 48 members from 0 to 47 plus FreshVIP make 49. A row dropped from the table is caught here,
  // since the loop below checks only the rows that are present.
  ASSERT_EQ(std::size(kKeys), 49u);
  for (const KeyRow& row : kKeys) {
    EXPECT_EQ(static_cast<int>(row.key), row.value) << row.name;
    EXPECT_EQ(NameOf(row.key), row.name);
  }
  // The gap between CoinShake and FreshVIP names nothing.
  for (int unused = 48; unused <= 53; ++unused)
    EXPECT_EQ(NameOf(static_cast<ComEventTypeEnum>(unused)), std::to_string(unused));
  // One past the last member also falls back to the plain number.
  EXPECT_EQ(NameOf(static_cast<ComEventTypeEnum>(55)), "55");
}

TEST_F(ComEventCenterTest, EveryKeyIsItsOwnChannel) {
  std::vector<BusProbe> probes;
  // The callbacks registered below point into this vector, so it must not reallocate once they
  // exist. All probes are therefore added first, in a loop of their own.
  probes.reserve(std::size(kKeys));
  for (const KeyRow& row : kKeys) probes.emplace_back(row.name, log);
  for (size_t i = 0; i < std::size(kKeys); ++i)
    ComEventCenter::AddListener(kKeys[i].key, EventCallBack(&probes[i], &BusProbe::Number));
  for (const KeyRow& row : kKeys) {
    // Clearing before each broadcast means the comparison sees the calls of one key only. If two
    // keys shared a channel, a second probe would add an entry and the lists would differ.
    log.calls.clear();
    // The key's own value is sent as the argument, so FreshVIP must log exactly
    // "FreshVIP.Number(54)".
    ComEventCenter::Broadcast(row.key, row.value);
    EXPECT_EQ(log.calls, Calls{std::string(row.name) + ".Number(" + std::to_string(row.value) + ")"});
  }
}

TEST_F(ComEventCenterTest, TheTwoBusesAreSeparateTables) {
  BusProbe a("a", log);
  // Value 1 on both buses, with different callback types: no clash.
  ComEventCenter::AddListener(ComEventTypeEnum::FreshMainUI, EventCallBack(&a, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::LevelAweradShowReset, CallBack(&a, &BusProbe::Number));
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshMainUI);
  EventCenter::Broadcast(EventTypeEnum::LevelAweradShowReset, 4);
  EXPECT_EQ(log.calls, (Calls{"a.None()", "a.Number(4)"}));
  // The callback passed here is a new object, built from the same target and method as the one
  // registered. The count of 0 below shows that removal matches on those and not on the identity
  // of the callback object.
  ComEventCenter::RemoveListener(ComEventTypeEnum::FreshMainUI, EventCallBack(&a, &BusProbe::None));
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::FreshMainUI), 0u);
  // The listener under the same number on the other bus is untouched by the removal.
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::LevelAweradShowReset), 1u);
}

TEST_F(ComEventCenterTest, MismatchMessagesNameTheMemberAndTheCallbackTypes) {
  BusProbe a("a", log);
  // Fixes the callback type of this key as (int, double). The cases that use this key below
  // disagree with that type in one way or another.
  ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack<int, double>(&a, &BusProbe::Pair));
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* message;
  };
  // The messages are compared in full, so the wording, the member's name and the spelling of the
  // callback types are all part of what is checked. A callback without arguments is printed as
  // plain EventCallBack, with no angle brackets.
  const Case cases[] = {
      {"add",
       [&] { ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&a, &BusProbe::None)); },
       "尝试为事件addRewardParPanel添加不同类型的委托，当前事件所对应的委托是EventCallBack<int, "
       "double>，要添加的委托类型为EventCallBack"},
      {"remove of another type",
       [&] {
         ComEventCenter::RemoveListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&a, &BusProbe::Number));
       },
       "移除监听错误：尝试为事件addRewardParPanel移除不同类型的委托，当前委托类型为EventCallBack<int, "
       "double>，要移除的委托类型为EventCallBack<int>"},
      {"remove from a missing key",
       [&] { ComEventCenter::RemoveListener(ComEventTypeEnum::FreshVIP, EventCallBack(&a, &BusProbe::None)); },
       "移除监听错误：没有事件码FreshVIP"},
      {"broadcast with int literals", [&] { ComEventCenter::Broadcast(ComEventTypeEnum::addRewardParPanel, 10, 500); },
       "广播事件错误：事件addRewardParPanel对应委托具有不同的类型"},
      {"a five-argument type",
       [&] { ComEventCenter::AddListener(ComEventTypeEnum::addRewardParPanel, EventCallBack(&a, &BusProbe::Five)); },
       "尝试为事件addRewardParPanel添加不同类型的委托，当前事件所对应的委托是EventCallBack<int, "
       "double>，要添加的委托类型为EventCallBack<int, float, double, bool, std::string>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.act();
      // Reached only when the call returns normally. Without it, a case that raised no error would
      // pass unnoticed.
      ADD_FAILURE() << "no error raised";
    } catch (const EventBusError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The reward still travels as (int, double), written so.
  ComEventCenter::Broadcast<int, double>(ComEventTypeEnum::addRewardParPanel, 10, 500);
  // The literals 1 and 2.5 deduce to (int, double) by themselves. The pair 10 and 500 deduces to
  // (int, int), which is the failing case above, so the line before names the types and 500 is
  // converted to a double.
  ComEventCenter::Broadcast(ComEventTypeEnum::addRewardParPanel, 1, 2.5);
  // Just two entries: the refused broadcast and the refused registrations reached no listener.
  EXPECT_EQ(log.calls, (Calls{"a.Pair(10,500.000000)", "a.Pair(1,2.500000)"}));
}

TEST_F(ComEventCenterTest, SceneObjectArgumentsAndEngineTargets) {
  Runtime rt;
  Entity* space = Entity::Create("space");
  struct Board : engine::Component {
    std::vector<std::string>* seen = nullptr;
    void AddItemNeedObj(int gun, Entity* where) { seen->push_back(std::to_string(gun) + "@" + where->name()); }
  };
  std::vector<std::string> seen;
  Board* board = Entity::Create("board")->Add<Board>();
  board->seen = &seen;
  ComEventCenter::AddListener(ComEventTypeEnum::AddItemNeedObj, EventCallBack(board, &Board::AddItemNeedObj));
  ComEventCenter::Broadcast(ComEventTypeEnum::AddItemNeedObj, 7, space);
  // Destroys the entity on the spot, without waiting for a frame. The listener is never removed by
  // hand, so the next broadcast meets a callback whose target is gone.
  engine::DestroyNow(&board->entity());
  ComEventCenter::Broadcast(ComEventTypeEnum::AddItemNeedObj, 8, space);  // dead: skipped
  EXPECT_EQ(seen, Calls{"7@space"});
}

// A home-screen component as the game writes one: listeners in, listeners out.
class HomeScreenLike : public engine::Component {
 public:
  CallLog* log = nullptr;
  // The callback types follow from the methods: FreshRevenue takes no arguments and FreshExpSlider
  // takes (float, bool). A broadcast on these keys has to match them.
  void OnCreate() override {
    ComEventCenter::AddListener(ComEventTypeEnum::FreshRevenue, EventCallBack<>(this, &HomeScreenLike::FreshRevenue));
    ComEventCenter::AddListener(ComEventTypeEnum::FreshExp, EventCallBack(this, &HomeScreenLike::FreshExpSlider));
  }
  // Removal rebuilds callbacks with the same target, method and type as in OnCreate. The two lists
  // must be kept in step: a listener added there needs its counterpart here.
  void OnDestroyed() override {
    ComEventCenter::RemoveListener(ComEventTypeEnum::FreshRevenue,
                                   EventCallBack<>(this, &HomeScreenLike::FreshRevenue));
    ComEventCenter::RemoveListener(ComEventTypeEnum::FreshExp, EventCallBack(this, &HomeScreenLike::FreshExpSlider));
  }
  void FreshRevenue() { log->Add(entity().name() + " revenue"); }
  void FreshExpSlider(float fill, bool levelUp) {
    log->Add(entity().name() + " exp " + std::to_string(fill) + (levelUp ? " up" : ""));
  }
};

TEST_F(ComEventCenterTest, ComponentsListenWhileTheyLive) {
  Runtime rt;
  // The log pointer starts out null, so it is set while the entity is still inactive and before
  // any broadcast can reach the listeners.
  auto make = [&](const char* name) {
    Entity* e = Entity::Create(name);
    e->SetActive(false);
    e->Add<HomeScreenLike>()->log = &log;
    e->SetActive(true);
    return e;
  };
  Entity* first = make("first");
  Entity* second = make("second");
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
  // The f suffix matters: 0.5 alone would deduce a double and no longer match the (float, bool)
  // listener.
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshExp, 0.5f, true);
  engine::Destroy(first);
  // Destroy is followed by one frame so that it has taken effect before the next broadcast.
  rt.Step(1 / 60.0f);
  ComEventCenter::Broadcast(ComEventTypeEnum::FreshRevenue);
  // The expected order also fixes that listeners of one key run in the order in which they were
  // added. Only "second" answers the last broadcast.
  EXPECT_EQ(log.calls, (Calls{"first revenue", "second revenue", "first exp 0.500000 up", "second exp 0.500000 up",
                              "second revenue"}));
  engine::DestroyNow(second);
  // Zero on both keys shows that each component took its own listeners out as it was destroyed.
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::FreshRevenue), 0u);
  EXPECT_EQ(ComEventCenter::ListenerCount(ComEventTypeEnum::FreshExp), 0u);
}

}  // namespace
