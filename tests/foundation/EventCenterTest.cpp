/*
 * Exercises the static EventCenter bus: which listeners a broadcast reaches, in what order, and
 * what happens when argument types don't match. Listeners are probes that write a line such as
 * "a.Number(5)" into the fixture's log, and the tests compare that log with the exact calls
 * expected. A key takes its argument types from its first listener and keeps them until its last
 * one is removed. Later tests change the table from inside a broadcast, destroy the targets and
 * clone them.
 */
#include "foundation/EventCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/foundation/BusProbe.h"

using engine::Entity;
using engine::Runtime;
using Calls = std::vector<std::string>;

namespace {

class EventCenterTest : public ::testing::Test {
 protected:
  // Lives in the fixture, so it outlasts the probes declared inside a test body, which write to
  // it.
  CallLog log;
};

struct KeyRow {
  EventTypeEnum key;
  int value;
  const char* name;
};

// The numbers are written out rather than taken from the enum, so that moving or inserting a
// member fails the test instead of quietly renumbering the events.
const KeyRow kKeys[] = {
    {EventTypeEnum::GameOver, 0, "GameOver"},
    {EventTypeEnum::LevelAweradShowReset, 1, "LevelAweradShowReset"},
    {EventTypeEnum::DiamondADAwared, 2, "DiamondADAwared"},
    {EventTypeEnum::ScereReset, 3, "ScereReset"},
    {EventTypeEnum::SkillGas, 4, "SkillGas"},
    {EventTypeEnum::Double, 5, "Double"},
    {EventTypeEnum::Threble, 6, "Threble"},
    {EventTypeEnum::ShootOne, 7, "ShootOne"},
    {EventTypeEnum::HintBoss, 8, "HintBoss"},
    {EventTypeEnum::Oneble, 9, "Oneble"},
    {EventTypeEnum::HurtTarget, 10, "HurtTarget"},
    {EventTypeEnum::ShootSmallLevel, 11, "ShootSmallLevel"},
    {EventTypeEnum::GenerateNextTarget, 12, "GenerateNextTarget"},
    {EventTypeEnum::ComboKill, 13, "ComboKill"},
    {EventTypeEnum::CloseWave, 14, "CloseWave"},
    {EventTypeEnum::EncourageDestroy, 15, "EncourageDestroy"},
    {EventTypeEnum::FeverTime, 16, "FeverTime"},
    {EventTypeEnum::BossCombo, 17, "BossCombo"},
    {EventTypeEnum::FeverGuide, 18, "FeverGuide"},
    {EventTypeEnum::WhiteScreen, 19, "WhiteScreen"},
    {EventTypeEnum::RallyCombo, 20, "RallyCombo"},
    {EventTypeEnum::WhenFightPopup, 21, "WhenFightPopup"},
    {EventTypeEnum::ArenaBomb, 22, "ArenaBomb"},
};

TEST_F(EventCenterTest, EveryMemberHasItsValueAndName) {
  // Guards the table itself: a row dropped from it would otherwise just go unchecked.
  ASSERT_EQ(std::size(kKeys), 23u);
  for (const KeyRow& row : kKeys) {
    EXPECT_EQ(static_cast<int>(row.key), row.value) << row.name;
    EXPECT_EQ(NameOf(row.key), row.name);
  }
  // The values next to either end of the enum, 23 and -1, have no name and come out as their
  // number.
  EXPECT_EQ(NameOf(static_cast<EventTypeEnum>(23)), "23");
  EXPECT_EQ(NameOf(static_cast<EventTypeEnum>(-1)), "-1");
}

TEST_F(EventCenterTest, EveryKeyIsItsOwnChannel) {
  // One listener per key, each with its own argument shape: a broadcast reaches only its key.
  std::vector<BusProbe> probes;
  // The callbacks registered below hold addresses of elements in this vector, so it is filled
  // completely first and must not grow afterwards.
  probes.reserve(std::size(kKeys));
  for (const KeyRow& row : kKeys) probes.emplace_back(row.name, log);
  // Even rows listen without arguments and odd rows with an int, so neighbouring keys hold
  // different types. If two keys shared a channel, the second registration would raise a type
  // mismatch.
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    if (i % 2 == 0)
      EventCenter::AddListener(kKeys[i].key, CallBack(&probes[i], &BusProbe::None));
    else
      EventCenter::AddListener(kKeys[i].key, CallBack(&probes[i], &BusProbe::Number));
  }
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    // Cleared before every broadcast, so the exact comparison also shows that none of the other 22
    // listeners ran. For row 3 the whole log must be "ScereReset.Number(3)".
    log.calls.clear();
    if (i % 2 == 0) {
      EventCenter::Broadcast(kKeys[i].key);
      EXPECT_EQ(log.calls, Calls{std::string(kKeys[i].name) + ".None()"});
    } else {
      EventCenter::Broadcast(kKeys[i].key, kKeys[i].value);
      EXPECT_EQ(log.calls, Calls{std::string(kKeys[i].name) + ".Number(" + std::to_string(kKeys[i].value) + ")"});
    }
  }
}

TEST_F(EventCenterTest, ListenersRunInOrderOfRegistrationWithEveryArity) {
  BusProbe a("a", log), b("b", log);
  EventCenter::AddListener(EventTypeEnum::ScereReset, CallBack(&a, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::ScereReset, CallBack(&b, &BusProbe::None));
  // Probe a listens a second time with another operation, after b. The expected log has it last,
  // so calls follow registration order and are not grouped by target.
  EventCenter::AddListener(EventTypeEnum::ScereReset, CallBack(&a, &BusProbe::Other));
  EventCenter::AddListener(EventTypeEnum::FeverTime, CallBack(&a, &BusProbe::Flag));
  EventCenter::AddListener(EventTypeEnum::ShootSmallLevel, CallBack<int, double>(&b, &BusProbe::Pair));
  EventCenter::AddListener(EventTypeEnum::ComboKill, CallBack(&a, &BusProbe::Three));
  EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack(&b, &BusProbe::Four));
  EventCenter::AddListener(EventTypeEnum::HintBoss, CallBack(&a, &BusProbe::Five));

  EventCenter::Broadcast(EventTypeEnum::ScereReset);
  EventCenter::Broadcast(EventTypeEnum::FeverTime, true);
  // The types are spelled out because 7 and 2 would be deduced as int and int, which does not
  // match the registered int and double. The 2 is converted and logged as 2.000000.
  EventCenter::Broadcast<int, double>(EventTypeEnum::ShootSmallLevel, 7, 2);
  EventCenter::Broadcast(EventTypeEnum::ComboKill, 3, 0.5f, false);
  EventCenter::Broadcast(EventTypeEnum::CloseWave, 1, 2, 3, 4);
  // The string is built explicitly, since a bare literal would be deduced as a character pointer
  // and not match the listener's type.
  EventCenter::Broadcast(EventTypeEnum::HintBoss, 9, 1.5f, 2.25, true, std::string("boss"));
  EXPECT_EQ(log.calls, (Calls{"a.None()", "b.None()", "a.Other()", "a.Flag(true)", "b.Pair(7,2.000000)",
                              "a.Three(3,0.500000,false)", "b.Four(1234)", "a.Five(9,1.500000,2.250000,true,boss)"}));
}

// Counts through its argument, so a call can be seen without a probe or a log.
void FreeListener(int* counter) { ++*counter; }

TEST_F(EventCenterTest, FreeFunctionsAndConstOperationsAreCallbacks) {
  BusProbe a("a", log);
  // A const view of the probe, so the callback is built from a pointer to const and can only name
  // a const operation.
  const BusProbe& view = a;
  int counter = 0;
  EventCenter::AddListener(EventTypeEnum::BossCombo, CallBack(&view, &BusProbe::Peek));
  EventCenter::AddListener(EventTypeEnum::GenerateNextTarget, CallBack(&FreeListener));
  EventCenter::Broadcast(EventTypeEnum::BossCombo);
  // The address is deduced as int*, the exact parameter type of FreeListener.
  EventCenter::Broadcast(EventTypeEnum::GenerateNextTarget, &counter);
  EXPECT_EQ(log.calls, Calls{"a.Peek()"});
  EXPECT_EQ(counter, 1);
  // Both removals use newly built callbacks, so const targets and free functions also have to
  // compare by value.
  EventCenter::RemoveListener(EventTypeEnum::BossCombo, CallBack(&view, &BusProbe::Peek));
  EventCenter::RemoveListener(EventTypeEnum::GenerateNextTarget, CallBack(&FreeListener));
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::BossCombo), 0u);
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::GenerateNextTarget), 0u);
}

// One refused operation: setUp gives the key its stored type, act must raise EventBusError, and
// message is the full text expected, including the type names on both sides.
struct MismatchCase {
  const char* what;
  std::function<void()> setUp;
  std::function<void()> act;
  const char* message;
};

TEST_F(EventCenterTest, TypeMismatchesRaiseTheirMessagesAndChangeNothing) {
  BusProbe a("a", log);
  const MismatchCase cases[] = {
      {"add of another shape",
       [&] { EventCenter::AddListener(EventTypeEnum::GameOver, CallBack(&a, &BusProbe::Flag)); },
       [&] { EventCenter::AddListener(EventTypeEnum::GameOver, CallBack(&a, &BusProbe::Number)); },
       "尝试为事件GameOver添加不同类型的委托，当前事件所对应的委托是CallBack<bool>，要添加的委托类型为CallBack<int>"},
      {"add with arguments to a key without",
       [&] { EventCenter::AddListener(EventTypeEnum::WhiteScreen, CallBack(&a, &BusProbe::None)); },
       [&] { EventCenter::AddListener(EventTypeEnum::WhiteScreen, CallBack<int, double>(&a, &BusProbe::Pair)); },
       "尝试为事件WhiteScreen添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBack<int, "
       "double>"},
      {"remove from a key that never had a listener", [] {},
       [&] { EventCenter::RemoveListener(EventTypeEnum::HurtTarget, CallBack(&a, &BusProbe::None)); },
       "移除监听错误：没有事件码HurtTarget"},
      {"remove of another shape",
       [&] { EventCenter::AddListener(EventTypeEnum::FeverGuide, CallBack(&a, &BusProbe::Flag)); },
       [&] { EventCenter::RemoveListener(EventTypeEnum::FeverGuide, CallBack(&a, &BusProbe::Three)); },
       "移除监听错误：尝试为事件FeverGuide移除不同类型的委托，当前委托类型为CallBack<bool>，要移除的委托类型为"
       "CallBack<int, float, bool>"},
      {"broadcast of another shape",
       [&] { EventCenter::AddListener(EventTypeEnum::GameOver, CallBack(&a, &BusProbe::Flag)); },
       [&] { EventCenter::Broadcast(EventTypeEnum::GameOver, 1); }, "广播事件错误：事件GameOver对应委托具有不同的类型"},
      {"broadcast without arguments to a key with",
       [&] { EventCenter::AddListener(EventTypeEnum::ArenaBomb, CallBack(&a, &BusProbe::Number)); },
       [&] { EventCenter::Broadcast(EventTypeEnum::ArenaBomb); }, "广播事件错误：事件ArenaBomb对应委托具有不同的类型"},
      {"broadcast of a near type (double for float)",
       [&] { EventCenter::AddListener(EventTypeEnum::ComboKill, CallBack(&a, &BusProbe::Three)); },
       [&] { EventCenter::Broadcast(EventTypeEnum::ComboKill, 1, 0.5, true); },
       "广播事件错误：事件ComboKill对应委托具有不同的类型"},
  };
  for (const MismatchCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases use GameOver. Without this the listener left by the earlier one would still fix
    // the key's type and take part in the next case.
    EventCenter::Clear();
    c.setUp();
    // Sums the keys the cases add listeners to, so one comparison serves every row: whichever key
    // the case uses, a refused call must leave its count alone.
    const size_t before =
        EventCenter::ListenerCount(EventTypeEnum::GameOver) + EventCenter::ListenerCount(EventTypeEnum::WhiteScreen) +
        EventCenter::ListenerCount(EventTypeEnum::FeverGuide) + EventCenter::ListenerCount(EventTypeEnum::ArenaBomb) +
        EventCenter::ListenerCount(EventTypeEnum::ComboKill);
    try {
      c.act();
      // Reached only when act returns normally, so a mismatch that passes silently is reported as
      // a failure too.
      ADD_FAILURE() << "no error raised";
    } catch (const EventBusError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    const size_t after =
        EventCenter::ListenerCount(EventTypeEnum::GameOver) + EventCenter::ListenerCount(EventTypeEnum::WhiteScreen) +
        EventCenter::ListenerCount(EventTypeEnum::FeverGuide) + EventCenter::ListenerCount(EventTypeEnum::ArenaBomb) +
        EventCenter::ListenerCount(EventTypeEnum::ComboKill);
    EXPECT_EQ(after, before);
    // The refused removal must not create an entry for the key it failed to find.
    EXPECT_FALSE(EventCenter::ListenerCount(EventTypeEnum::HurtTarget));
  }
  // The stored listener still answers a broadcast of its own type after the refusals.
  EventCenter::Clear();
  EventCenter::AddListener(EventTypeEnum::GameOver, CallBack(&a, &BusProbe::Flag));
  // The refused listener takes no arguments. Had it replaced the stored one, the bool broadcast
  // below would raise a mismatch instead of reaching Flag.
  EXPECT_THROW(EventCenter::AddListener(EventTypeEnum::GameOver, CallBack(&a, &BusProbe::None)), EventBusError);
  log.calls.clear();
  EventCenter::Broadcast(EventTypeEnum::GameOver, false);
  EXPECT_EQ(log.calls, Calls{"a.Flag(false)"});
}

TEST_F(EventCenterTest, ACallbackIsItsTargetAndOperation) {
  BusProbe a("a", log), b("b", log);
  EventCenter::AddListener(EventTypeEnum::Double, CallBack(&a, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::Double, CallBack(&b, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::Double, CallBack(&a, &BusProbe::Other));
  // Each side is a separate temporary, so equality rests on target and operation, not on the
  // callback object's identity.
  EXPECT_TRUE(CallBack(&a, &BusProbe::None) == CallBack(&a, &BusProbe::None));
  EXPECT_FALSE(CallBack(&a, &BusProbe::None) == CallBack(&b, &BusProbe::None));
  EXPECT_FALSE(CallBack(&a, &BusProbe::None) == CallBack(&a, &BusProbe::Other));

  // A callback that was never added changes nothing and raises nothing.
  BusProbe stranger("c", log);
  // The key exists and the types agree, so a callback that isn't found is no error. Removing from
  // a missing key or with other types does raise one.
  EXPECT_NO_THROW(EventCenter::RemoveListener(EventTypeEnum::Double, CallBack(&stranger, &BusProbe::None)));
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::Double), 3u);

  // A newly made callback of the same target and operation removes exactly that listener.
  EventCenter::RemoveListener(EventTypeEnum::Double, CallBack(&a, &BusProbe::None));
  EventCenter::Broadcast(EventTypeEnum::Double);
  EXPECT_EQ(log.calls, (Calls{"b.None()", "a.Other()"}));
}

TEST_F(EventCenterTest, RemovalTakesOutTheLastEqualCallback) {
  BusProbe a("a", log), b("b", log);
  // The order a, b, a shows which copy a removal takes. Taking the last leaves a, b, while taking
  // the first would leave b, a.
  EventCenter::AddListener(EventTypeEnum::Oneble, CallBack(&a, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::Oneble, CallBack(&b, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::Oneble, CallBack(&a, &BusProbe::None));
  EventCenter::Broadcast(EventTypeEnum::Oneble);
  EXPECT_EQ(log.calls, (Calls{"a.None()", "b.None()", "a.None()"}));  // added twice, runs twice

  log.calls.clear();
  EventCenter::RemoveListener(EventTypeEnum::Oneble, CallBack(&a, &BusProbe::None));
  EventCenter::Broadcast(EventTypeEnum::Oneble);
  EXPECT_EQ(log.calls, (Calls{"a.None()", "b.None()"}));  // the last a went, the first stayed

  log.calls.clear();
  // Each removal takes out a single copy, so a second one is needed before a falls silent.
  EventCenter::RemoveListener(EventTypeEnum::Oneble, CallBack(&a, &BusProbe::None));
  EventCenter::Broadcast(EventTypeEnum::Oneble);
  EXPECT_EQ(log.calls, Calls{"b.None()"});
}

TEST_F(EventCenterTest, TheKeyGoesWithItsLastCallback) {
  BusProbe a("a", log);
  EventCenter::Broadcast(EventTypeEnum::ShootOne);  // never listened: nothing happens
  EventCenter::AddListener(EventTypeEnum::ShootOne, CallBack(&a, &BusProbe::Flag));
  EventCenter::RemoveListener(EventTypeEnum::ShootOne, CallBack(&a, &BusProbe::Flag));
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::ShootOne), 0u);
  // The key is gone: any shape broadcasts into nothing, removal reports the missing key, and a
  // new first listener sets a new type.
  EXPECT_NO_THROW(EventCenter::Broadcast(EventTypeEnum::ShootOne, 5));
  try {
    EventCenter::RemoveListener(EventTypeEnum::ShootOne, CallBack(&a, &BusProbe::Flag));
    ADD_FAILURE() << "no error raised";
  } catch (const EventBusError& e) {
    EXPECT_EQ(std::string(e.what()), "移除监听错误：没有事件码ShootOne");
  }
  // An int listener is accepted where a bool one stood before, because the key starts afresh.
  EventCenter::AddListener(EventTypeEnum::ShootOne, CallBack(&a, &BusProbe::Number));
  EventCenter::Broadcast(EventTypeEnum::ShootOne, 5);
  EXPECT_EQ(log.calls, Calls{"a.Number(5)"});
}

// A listener that changes the table while a broadcast runs.
class Meddler {
 public:
  // Replaced between broadcasts to change what the listener does. It may stay empty, which Act
  // checks because calling an empty std::function throws.
  std::function<void()> action;
  CallLog* log = nullptr;
  void Act() {
    // Logged before the action runs, so the entry comes ahead of anything the action causes.
    log->Add("meddler");
    if (action) action();
  }
};

TEST_F(EventCenterTest, ABroadcastCallsTheListenersItFoundWhenItStarted) {
  BusProbe late("late", log), next("next", log);
  Meddler meddler;
  meddler.log = &log;
  // Adds one listener and removes another while the broadcast is still at the first entry, so both
  // changes concern listeners it has not reached yet.
  meddler.action = [&] {
    EventCenter::AddListener(EventTypeEnum::EncourageDestroy, CallBack(&late, &BusProbe::None));
    EventCenter::RemoveListener(EventTypeEnum::EncourageDestroy, CallBack(&next, &BusProbe::None));
  };
  EventCenter::AddListener(EventTypeEnum::EncourageDestroy, CallBack(&meddler, &Meddler::Act));
  EventCenter::AddListener(EventTypeEnum::EncourageDestroy, CallBack(&next, &BusProbe::None));

  EventCenter::Broadcast(EventTypeEnum::EncourageDestroy);
  // The removed listener still ran this time; the added one waits for the next broadcast.
  EXPECT_EQ(log.calls, (Calls{"meddler", "next.None()"}));

  log.calls.clear();
  // The table now holds meddler and late. The action is swapped because the old one would add late
  // a second time and try again to remove next.
  meddler.action = [&] {
    EventCenter::RemoveListener(EventTypeEnum::EncourageDestroy, CallBack(&meddler, &Meddler::Act));
  };
  EventCenter::Broadcast(EventTypeEnum::EncourageDestroy);
  EXPECT_EQ(log.calls, (Calls{"meddler", "late.None()"}));

  log.calls.clear();
  // The meddler took itself out during the previous broadcast, so only late is left to answer.
  EventCenter::Broadcast(EventTypeEnum::EncourageDestroy);
  EXPECT_EQ(log.calls, Calls{"late.None()"});
}

TEST_F(EventCenterTest, AListenerRemovingEveryoneDuringABroadcastIsSafe) {
  BusProbe after("after", log);
  Meddler meddler;
  meddler.log = &log;
  // Empties the key, its own callback included, while the broadcast is still running over it.
  meddler.action = [&] {
    EventCenter::RemoveListener(EventTypeEnum::SkillGas, CallBack(&meddler, &Meddler::Act));
    EventCenter::RemoveListener(EventTypeEnum::SkillGas, CallBack(&after, &BusProbe::None));
  };
  EventCenter::AddListener(EventTypeEnum::SkillGas, CallBack(&meddler, &Meddler::Act));
  EventCenter::AddListener(EventTypeEnum::SkillGas, CallBack(&after, &BusProbe::None));
  EventCenter::Broadcast(EventTypeEnum::SkillGas);
  // The second listener still runs, since the broadcast goes by the listeners it found at its
  // start, yet the table is already empty afterwards.
  EXPECT_EQ(log.calls, (Calls{"meddler", "after.None()"}));
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::SkillGas), 0u);
}

TEST_F(EventCenterTest, AListenersErrorLeavesTheBroadcastAtOnce) {
  BusProbe a("a", log), bad("bad", log), b("b", log);
  EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack(&a, &BusProbe::None));
  EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack(&bad, &BusProbe::Throw));
  EventCenter::AddListener(EventTypeEnum::CloseWave, CallBack(&b, &BusProbe::None));
  // The listener's own exception reaches the caller of Broadcast, and b, which comes after it, is
  // not called.
  EXPECT_THROW(EventCenter::Broadcast(EventTypeEnum::CloseWave), std::runtime_error);
  EXPECT_EQ(log.calls, (Calls{"a.None()", "bad.Throw()"}));
  // An error in the middle of a broadcast unregisters no one, not even the listener that threw.
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::CloseWave), 3u);
}

TEST_F(EventCenterTest, DestroyedTargetsAreSkipped) {
  Runtime rt;
  // Makes a probe that lives on an entity, so the engine can destroy it while its callback is
  // still registered. Init gives it its name and log after it is added.
  auto make = [&](const char* name) {
    auto* probe = Entity::Create(name)->Add<BusProbeComponent>();
    probe->Init(name, log);
    return probe;
  };
  BusProbeComponent* first = make("first");
  BusProbeComponent* second = make("second");
  EventCenter::AddListener(EventTypeEnum::RallyCombo, CallBack(first, &BusProbeComponent::Number));
  EventCenter::AddListener(EventTypeEnum::RallyCombo, CallBack(second, &BusProbeComponent::Number));

  // Only marks the entity for destruction; the Step below carries it out. That is why broadcast 1
  // reaches both probes and broadcast 2 only the second.
  engine::Destroy(&first->entity());
  EventCenter::Broadcast(EventTypeEnum::RallyCombo, 1);  // deferred: still alive this frame
  rt.Step(1 / 60.0f);
  EventCenter::Broadcast(EventTypeEnum::RallyCombo, 2);
  // New objects may take the dead one's memory and handle slot; they were never registered.
  for (int i = 0; i < 20; ++i) make("newcomer");
  EventCenter::Broadcast(EventTypeEnum::RallyCombo, 3);
  EXPECT_EQ(log.calls, (Calls{"first.Number(1)", "second.Number(1)", "second.Number(2)", "second.Number(3)"}));
  // The dead callback still counts until removed, and a live target's removal still finds its own.
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::RallyCombo), 2u);
  // The dead entry ahead of it must neither match nor stop the search, so the count drops from 2
  // to 1 and the dead callback is what remains.
  EventCenter::RemoveListener(EventTypeEnum::RallyCombo, CallBack(second, &BusProbeComponent::Number));
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::RallyCombo), 1u);
}

// The game's registration convention: listen when created, remove when destroyed.
class ConventionalListener : public engine::Component {
 public:
  // Has to be set before the first broadcast, because Shown uses it without a check.
  CallLog* log = nullptr;
  void OnCreate() override {
    EventCenter::AddListener(EventTypeEnum::WhenFightPopup, CallBack(this, &ConventionalListener::Shown));
  }
  void OnDestroyed() override {
    // Builds a second callback instead of keeping the first. This works because callbacks compare
    // by target and operation, so nothing needs to be stored for the removal.
    EventCenter::RemoveListener(EventTypeEnum::WhenFightPopup, CallBack(this, &ConventionalListener::Shown));
  }
  void Shown(bool shown) { log->Add(std::string("shown ") + (shown ? "yes" : "no")); }
};

TEST_F(EventCenterTest, AComponentRemovesItselfWithANewCallbackWhenDestroyed) {
  Runtime rt;
  Entity* holder = Entity::Create("holder");
  // On an inactive entity the added component's OnCreate waits for activation, which leaves time
  // to set the log before it starts listening.
  holder->SetActive(false);
  auto* listener = holder->Add<ConventionalListener>();
  listener->log = &log;
  holder->SetActive(true);  // created now, with its log set
  EventCenter::Broadcast(EventTypeEnum::WhenFightPopup, true);
  // Runs OnDestroyed at once, without a frame step, so the count can be checked on the next line.
  // The later broadcast finds no listener and adds nothing to the log.
  engine::DestroyNow(holder);
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::WhenFightPopup), 0u);
  EventCenter::Broadcast(EventTypeEnum::WhenFightPopup, false);
  EXPECT_EQ(log.calls, Calls{"shown yes"});
}

}  // namespace

namespace {

// A clone is a target of its own: it registers in its own creation hook and leaves on its own.
TEST_F(EventCenterTest, ACloneListensAsItsOwnTarget) {
  Runtime rt;
  Entity* original = Entity::Create("original");
  original->SetActive(false);
  original->Add<ConventionalListener>()->log = &log;
  original->SetActive(true);
  // The original is already active and listening when it is cloned. The copy's own OnCreate
  // registers a callback with a different target, which brings the count to 2.
  Entity* copy = engine::Clone(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::WhenFightPopup), 2u);
  // Removal matches on the target, so the original takes out its own callback and leaves the
  // copy's in place.
  engine::DestroyNow(original);
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::WhenFightPopup), 1u);
  EventCenter::Broadcast(EventTypeEnum::WhenFightPopup, true);
  // Only the copy is left to write this line, so it must have received the log pointer from the
  // original.
  EXPECT_EQ(log.calls, Calls{"shown yes"});
  engine::DestroyNow(copy);
  EXPECT_EQ(EventCenter::ListenerCount(EventTypeEnum::WhenFightPopup), 0u);
}

}  // namespace
