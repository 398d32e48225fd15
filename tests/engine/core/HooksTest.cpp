/*
 * Drives small worlds frame by frame and compares the order in which components receive their
 * hooks with a written list. The recorders append labelled lines to one shared log, and the cases
 * push marker lines beginning with "--" into it, so a hook's place before or after a call can be
 * checked too. The table cases run through one parameterised test that looks only at label "a".
 * The tests after it compare several components, fixed steps, focus and a hook that throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/ExpectFaults.h"
#include "tests/engine/core/HookRecorder.h"

using engine::Entity;
using engine::Runtime;
using test::HookRecorder;
using Log = std::vector<std::string>;

namespace {

// The hooks only of a given label, in order.
Log Only(const Log& log, const std::string& label) {
  Log out;
  // Searching from position 0 matches only at the start of the line, and the colon keeps label "a"
  // from taking the lines of a label such as "ab". "a:Update" comes out as "Update".
  for (const auto& line : log)
    if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
  return out;
}

struct HookCase {
  const char* name;
  // Builds and drives the situation; returns the hooks of label "a" it expects, in order.
  std::function<void(Runtime&, Log&)> run;
  // Written without the "a:" prefix, since Only cuts it off; markers stand here as "--text".
  Log expected;
};

class HookTable : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookTable, RunsHooksInOrder) {
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  GetParam().run(rt, log);
  // Compared while the runtime still lives, so the hooks of its own teardown are not in the list.
  // A case that expects OnDestroyed has to bring it about itself.
  EXPECT_EQ(Only(log, "a"), GetParam().expected);
}

const HookCase kCases[] = {
    {"CreatedActive",
     [](Runtime& rt, Log& log) {
       Entity::Create("e")->Add<HookRecorder>(&log, "a", true);
       log.push_back("a:--created");
       // A fixed step is 0.02 s, so 0.05 s holds two with 0.01 s left over. Both come after
       // OnFirstFrame and before the frame's single Update.
       rt.Step(0.05f);  // two fixed steps in the first frame
     },
     {"OnCreate", "OnEnabled", "--created", "OnFirstFrame", "FixedStep", "FixedStep", "Update", "AfterUpdate"}},
    {"CreatedInactiveThenActivated",
     [](Runtime& rt, Log& log) {
       Entity* parent = Entity::Create("p");
       // The parent is off before the component is added, so even OnCreate waits for the
       // activation; a frame stepped meanwhile records nothing.
       parent->SetActive(false);
       Entity* e = Entity::Create("e", &parent->transform());
       e->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       log.push_back("a:--activate");
       parent->SetActive(true);
       rt.Step(1 / 60.0f);
     },
     {"--activate", "OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate"}},
    {"DisabledAndEnabled",
     [](Runtime& rt, Log& log) {
       auto* c = Entity::Create("e")->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       c->SetEnabled(false);
       rt.Step(1 / 60.0f);
       // Enabling again brings OnEnabled but no second OnFirstFrame, which a component gets once.
       c->SetEnabled(true);
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "OnDisabled", "OnEnabled", "Update",
      "AfterUpdate"}},
    {"CreatedDisabledNeverStartsUntilEnabled",
     [](Runtime& rt, Log& log) {
       Entity* e = Entity::Create("e");
       auto* c = e->Add<HookRecorder>(&log, "a");
       // Switched off before any frame has run: OnCreate and OnEnabled already came inside Add,
       // while OnFirstFrame stays owed until a frame finds the component enabled.
       c->SetEnabled(false);
       rt.Step(1 / 60.0f);
       log.push_back("a:--enable");
       c->SetEnabled(true);
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnDisabled", "--enable", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate"}},
    {"ParentDeactivated",
     [](Runtime& rt, Log& log) {
       Entity* parent = Entity::Create("p");
       Entity::Create("e", &parent->transform())->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       parent->SetActive(false);
       rt.Step(1 / 60.0f);
       parent->SetActive(true);
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "OnDisabled", "OnEnabled", "Update",
      "AfterUpdate"}},
    {"DestroyedTakesEffectAtEndOfFrame",
     [](Runtime& rt, Log& log) {
       Entity* e = Entity::Create("e");
       e->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       // Only a request: the entity still gets Update and AfterUpdate in the next frame and is
       // torn down at that frame's end. The last step shows that nothing follows.
       engine::Destroy(e);
       log.push_back("a:--destroy requested");
       rt.Step(1 / 60.0f);
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "--destroy requested", "Update", "AfterUpdate",
      "OnDisabled", "OnDestroyed"}},
    {"SceneReplaced",
     [](Runtime& rt, Log& log) {
       engine::Scenes::Register("A", [&log] { Entity::Create("e")->Add<HookRecorder>(&log, "a"); });
       engine::Scenes::Register("B", [&log] { log.push_back("a:--build B"); });
       engine::Scenes::OnUnloaded([&log](const std::string& name) { log.push_back("a:--unloaded " + name); });
       engine::Scenes::Load("A");
       rt.Step(1 / 60.0f);
       // The order checked is the old scene's teardown, then the unloaded callback, then the new
       // scene's builder.
       engine::Scenes::Load("B");
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "OnDisabled", "OnDestroyed", "--unloaded A",
      "--build B"}},
    {"AddedToAnInactiveEntityRunsOnceItIsActivated",
     [](Runtime& rt, Log& log) {
       Entity* e = Entity::Create("e");
       e->SetActive(false);
       e->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       log.push_back("a:--activate");
       e->SetActive(true);
       rt.Step(1 / 60.0f);
     },
     {"--activate", "OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate"}},
    {"CloneOfARunningEntityUnderAnInactiveParentWaitsForIt",
     [](Runtime& rt, Log& log) {
       Entity* original = Entity::Create("e");
       original->Add<HookRecorder>(&log, "b");
       rt.Step(1 / 60.0f);
       Entity* parent = Entity::Create("p");
       parent->SetActive(false);
       Entity* copy = engine::Clone(*original, &parent->transform());
       // The copy carries the original's label "b" and its log pointer. It must be relabelled
       // before the parent is activated, or its first hooks would be logged under "b" and missed.
       // OnFirstFrame is expected although the original has already had its own.
       copy->Get<HookRecorder>()->Relabel("a");
       rt.Step(1 / 60.0f);
       log.push_back("a:--activate");
       parent->SetActive(true);
       rt.Step(1 / 60.0f);
     },
     {"--activate", "OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate"}},
    {"MovedUnderAnInactiveParentStopsAndMovedBackGoesOn",
     [](Runtime& rt, Log& log) {
       Entity* parent = Entity::Create("p");
       Entity* e = Entity::Create("e");
       e->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       parent->SetActive(false);
       // Moving under an inactive parent works like deactivation, so OnDisabled comes without any
       // SetActive on the entity itself.
       e->transform().SetParent(&parent->transform());
       rt.Step(1 / 60.0f);
       log.push_back("a:--moved back");
       e->transform().SetParent(nullptr);
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "OnDisabled", "--moved back", "OnEnabled",
      "Update", "AfterUpdate"}},
    {"DeactivatedByAnEarlierComponentInTheSameFrameSkipsItsUpdate",
     [](Runtime& rt, Log& log) {
       Entity* e = Entity::Create("e");
       // Added before the recorder of "a", so its Update runs first. It has no log and records
       // nothing.
       auto* switcher = Entity::Create("switch")->Add<test::HookRecorder>();
       e->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       // Set only after one full frame, so the second frame shows the effect alone: OnDisabled,
       // then neither Update nor AfterUpdate.
       switcher->onUpdate = [e] { e->SetActive(false); };
       rt.Step(1 / 60.0f);
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "OnDisabled"}},
    {"Quit",
     [](Runtime& rt, Log& log) {
       Entity::Create("e")->Add<HookRecorder>(&log, "a");
       rt.Step(1 / 60.0f);
       // Quit does the teardown itself, with OnQuit ahead of OnDisabled and OnDestroyed; no
       // further step is needed.
       rt.Quit();
     },
     {"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "OnQuit", "OnDisabled", "OnDestroyed"}},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hooks, HookTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Hooks, DestroyRunsChildrenFirst) {
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  Entity* parent = Entity::Create("p");
  parent->Add<HookRecorder>(&log, "p");
  Entity* child = Entity::Create("c", &parent->transform());
  child->Add<HookRecorder>(&log, "c");
  rt.Step(1 / 60.0f);
  log.clear();
  engine::Destroy(parent);
  rt.Step(1 / 60.0f);
  // The frame that carries out the destruction logs its updates first, so only the last four lines
  // are teardown. Both entities are disabled before either is destroyed.
  const Log teardown(log.end() - 4, log.end());
  EXPECT_EQ(teardown, (Log{"c:OnDisabled", "p:OnDisabled", "c:OnDestroyed", "p:OnDestroyed"}));
}

TEST(Hooks, PhasesRunInCreationOrder) {
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  Entity* first = Entity::Create("first");
  Entity* second = Entity::Create("second");
  second->Add<HookRecorder>(&log, "b");
  // Created last, on an entity that comes first in the hierarchy: still runs last.
  Entity::Create("child", &first->transform())->Add<HookRecorder>(&log, "c");
  // The order is that in which the components were added, b, c, d, even though "d" sits on the
  // entity made first.
  first->Add<HookRecorder>(&log, "d");
  rt.Step(1 / 60.0f);
  Log updates;
  for (const auto& line : log)
    if (line.find(":Update") != std::string::npos || line.find(":OnFirstFrame") != std::string::npos)
      updates.push_back(line);
  // The first-frame hooks of all three come before any of them updates.
  EXPECT_EQ(updates, (Log{"b:OnFirstFrame", "c:OnFirstFrame", "d:OnFirstFrame", "b:Update", "c:Update", "d:Update"}));
}

// A component that creates another component from inside its own hook.
class Spawner : public engine::Component {
 public:
  explicit Spawner(Log* log = nullptr) : log_(log) {}
  void Update() override {
    if (spawned_) return;
    // Without this flag each frame would spawn another recorder and repeat the "s" lines.
    spawned_ = true;
    Entity::Create("spawned")->Add<HookRecorder>(log_, "s", true);
    log_->push_back("s:--returned");
  }

 private:
  Log* log_;
  bool spawned_ = false;
};

TEST(Hooks, FirstFrameHookNeverRunsInsideTheCreatingCall) {
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  Entity::Create("spawner")->Add<Spawner>(&log);
  rt.Step(1 / 60.0f);
  // The spawned component gets no Update in the frame that made it, only the two hooks that run
  // inside Add.
  EXPECT_EQ(Only(log, "s"), (Log{"OnCreate", "OnEnabled", "--returned"}));
  // The first frame left 1/60 s, about 0.0167, unspent; with 0.02 more that is 0.0367 s, enough
  // for one step but not two.
  rt.Step(0.02f);  // one fixed step owed: the first-frame hook must come before it
  EXPECT_EQ(Only(log, "s"),
            (Log{"OnCreate", "OnEnabled", "--returned", "OnFirstFrame", "FixedStep", "Update", "AfterUpdate"}));
}

TEST(Hooks, ExceptionInOneHookDoesNotStopTheFrame) {
  const ExpectFaults declared{"Exception in Update of a (test::HookRecorder): boom in a"};
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  engine::LogCapture capture;
  Entity::Create("a")->Add<HookRecorder>(&log, "a")->throwInUpdate = true;
  Entity::Create("b")->Add<HookRecorder>(&log, "b");
  rt.Step(1 / 60.0f);
  rt.Step(1 / 60.0f);
  EXPECT_EQ(Only(log, "b"),
            (Log{"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "Update", "AfterUpdate"}));
  // The thrower itself goes on being called each frame and its AfterUpdate still runs.
  EXPECT_EQ(Only(log, "a"),
            (Log{"OnCreate", "OnEnabled", "OnFirstFrame", "Update", "AfterUpdate", "Update", "AfterUpdate"}));
  // One error for each of the two frames. The recorder logs "Update" before it throws, which is
  // why the hook still shows in the list of "a".
  EXPECT_EQ(capture.CountErrors(), 2u);
  EXPECT_TRUE(capture.ContainsError("boom in a"));
}

TEST(Hooks, FocusReachesActiveEnabledComponents) {
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  Entity::Create("a")->Add<HookRecorder>(&log, "a");
  Entity* off = Entity::Create("off");
  off->Add<HookRecorder>(&log, "off");
  off->SetActive(false);
  // No frame has been stepped: focus arrives straight from the call, even before OnFirstFrame.
  rt.SendFocus(false);
  rt.SendFocus(true);
  EXPECT_EQ(Only(log, "a"), (Log{"OnCreate", "OnEnabled", "OnFocus(false)", "OnFocus(true)"}));
  EXPECT_EQ(Only(log, "off"), (Log{"OnCreate", "OnEnabled", "OnDisabled"}));
}

TEST(Hooks, FixedStepsAreCappedAndHaltAtTimeScaleZero) {
  Log log;  // outlives the runtime: teardown hooks still record
  Runtime rt;
  Entity::Create("a")->Add<HookRecorder>(&log, "a", true);
  rt.Step(1 / 60.0f);
  log.clear();
  rt.Step(0.3f);  // 15 fixed steps owed, 5 run, the rest dropped
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedStep"), 5);
  log.clear();
  // If the remainder of about 0.0167 s had been kept, this 0.01 s would bring it to 0.0267 s and
  // one step would run.
  rt.Step(0.01f);  // nothing carried over from the dropped time
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedStep"), 0);
  engine::Time::SetTimeScale(0);
  log.clear();
  // At normal speed these 0.5 s would owe 25 fixed steps; at scale zero none run, yet Update is
  // still called in each of the ten frames.
  rt.StepFrames(10, 0.05f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:FixedStep"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 10);
}

}  // namespace
