/*
 * Runs Animator through a Runtime for a counted number of frames and checks its states,
 * parameters, exit times, behaviours and clips. Most tests build an AnimatorController in code,
 * set parameters, step, and read back the animator's state. Where order and repeats matter, Record
 * behaviours on the states write each enter and exit to a shared Journal. A parameter set between
 * two steps takes effect in the next update. The frame counts rest on 60 frames a second, so 30
 * frames are 0.5 s at normal speed.
 */
#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "tests/ExpectFaults.h"

using namespace engine;

namespace {

// Keeps counts by state name and one list of all events in order. Reading a name that was not
// counted gives 0, as the map's operator[] adds it.
struct Journal {
  std::map<std::string, int> enters, exits;
  std::vector<std::string> order;
};

// Shares ownership of the journal, so the journal stays valid for a late exit call even if the
// test has already let go of it.
class Record : public StateBehaviour {
 public:
  explicit Record(std::shared_ptr<Journal> j) : journal_(std::move(j)) {}
  void OnStateEnter(Animator&, const AnimatorState& s) override {
    ++journal_->enters[s.name];
    journal_->order.push_back("enter " + s.name);
  }
  void OnStateExit(Animator&, const AnimatorState& s) override {
    ++journal_->exits[s.name];
    journal_->order.push_back("exit " + s.name);
  }

 private:
  std::shared_ptr<Journal> journal_;
};

// Idle (1 s, looping) -> Fire on the trigger "Fire"; Fire (0.5 s) -> Idle at its end.
std::shared_ptr<AnimatorController> GunController(std::shared_ptr<Journal> j) {
  // No call names a start state: the tests expect Idle, the first state added, so the order of the
  // AddState calls matters.
  auto c = std::make_shared<AnimatorController>("Gun");
  c->AddParameter("Fire", ParameterType::Trigger);
  c->AddParameter("Run", ParameterType::Bool);
  c->AddParameter("Aim", ParameterType::Float);
  AnimatorState& idle = c->AddState("Idle", 1.0f);
  idle.loop = true;
  idle.AddBehaviour<Record>(j);
  c->AddState("Fire", 0.5f).AddBehaviour<Record>(j);
  c->AddState("Run", 1.0f).AddBehaviour<Record>(j);
  c->AddState("Scope", 1.0f).AddBehaviour<Record>(j);
  c->AddTransition("Idle", "Fire").If("Fire");
  // Exit time is a fraction of the state's length, so 1.0 here means after the full 0.5 s.
  c->AddTransition("Fire", "Idle").ExitTime(1.0f);
  // A bool is not used up by a transition, so Run needs the opposite condition on its way back;
  // without it the state would have no way out.
  c->AddTransition("Idle", "Run").If("Run");
  c->AddTransition("Run", "Idle").IfNot("Run");
  // The two limits leave a gap: at 0.3 neither condition holds, so the animator stays in whichever
  // of the two states it is in.
  c->AddTransition("Idle", "Scope").Greater("Aim", 0.5f);
  c->AddTransition("Scope", "Idle").Less("Aim", 0.1f);
  return c;
}

// The Runtime is the first member, so it exists before SetUp creates the entity and is destroyed
// after the journal pointer. The animator pointer does not own the component.
struct AnimatorFixture : ::testing::Test {
  Runtime rt;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Animator* animator = nullptr;
  void SetUp() override {
    animator = Entity::Create("Gun")->Add<Animator>();
    animator->SetController(GunController(journal));
  }
};

TEST_F(AnimatorFixture, TriggerFiresOnceAndExitTimeReturns) {
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(journal->enters["Idle"], 1);

  // Two triggers before one update are one trigger: consumed by the transition it fires.
  animator->SetTrigger("Fire");
  animator->SetTrigger("Fire");
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Fire");
  EXPECT_FALSE(animator->IsTriggerSet("Fire"));
  EXPECT_EQ(journal->enters["Fire"], 1);
  EXPECT_EQ(journal->exits["Idle"], 1);

  // Stays until its exit time (0.5 s at normalized time 1), then goes back once.
  rt.StepFrames(25);
  EXPECT_EQ(animator->currentState(), "Fire");
  EXPECT_LT(animator->normalizedTime(), 1.0f);
  rt.StepFrames(10);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(journal->enters["Idle"], 2);
  EXPECT_EQ(journal->enters["Fire"], 1);
  // Another half second in Idle shows that no second trigger was left over.
  rt.StepFrames(30);
  EXPECT_EQ(journal->enters["Fire"], 1);
  EXPECT_EQ(journal->order,
            (std::vector<std::string>{"enter Idle", "exit Idle", "enter Fire", "exit Fire", "enter Idle"}));
}

TEST_F(AnimatorFixture, TriggerWaitsUntilATransitionUsesIt) {
  rt.StepFrames(1);
  animator->SetTrigger("Fire");
  rt.StepFrames(1);
  ASSERT_EQ(animator->currentState(), "Fire");
  // Set while nothing out of Fire uses it: it stays set and fires from Idle later.
  animator->SetTrigger("Fire");
  // Five frames are about 0.08 s, so Fire is still running and nothing has used the trigger.
  rt.StepFrames(5);
  EXPECT_TRUE(animator->IsTriggerSet("Fire"));
  // Together with the five above this makes 0.75 s: Fire ends at 0.5 s, Idle uses the waiting
  // trigger, and Fire is entered a second time.
  rt.StepFrames(40);
  EXPECT_EQ(journal->enters["Fire"], 2);
  EXPECT_FALSE(animator->IsTriggerSet("Fire"));
  animator->SetTrigger("Fire");
  animator->ResetTrigger("Fire");
  // Long enough for the second Fire to end; back in Idle the withdrawn trigger must not start a
  // third.
  rt.StepFrames(40);
  EXPECT_EQ(journal->enters["Fire"], 2);
}

TEST_F(AnimatorFixture, UnscaledAnimatorRunsAtTimeScaleZeroAndNormalOneHalts) {
  rt.StepFrames(1);
  animator->SetTrigger("Fire");
  rt.StepFrames(1);
  ASSERT_EQ(animator->currentState(), "Fire");
  Time::SetTimeScale(0);
  const float frozen = animator->normalizedTime();
  // 60 frames would be a full second, twice the length of Fire, so a clock that still ran could
  // not go unnoticed.
  rt.StepFrames(60);
  EXPECT_EQ(animator->currentState(), "Fire");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), frozen);

  // The mode is changed in the middle of the state: the rest of Fire then runs on unscaled time
  // while the time scale is still 0.
  animator->updateMode = AnimatorUpdate::UnscaledTime;
  rt.StepFrames(60);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(journal->enters["Idle"], 2);
  Time::SetTimeScale(1);
}

TEST_F(AnimatorFixture, SpeedAndSlowTimeScaleStretchTheState) {
  rt.StepFrames(1);
  animator->SetTrigger("Fire");
  rt.StepFrames(1);
  Time::SetTimeScale(0.5f);
  rt.StepFrames(40);  // 0.33 s of game time: not yet at the end of 0.5 s
  EXPECT_EQ(animator->currentState(), "Fire");
  // Speed and time scale multiply: 4 times 0.5 is double pace, so 10 frames add 0.33 s to the 0.33
  // s already played and pass the end at 0.5 s.
  animator->speed = 4;
  rt.StepFrames(10);
  EXPECT_EQ(animator->currentState(), "Idle");
  Time::SetTimeScale(1);
}

TEST_F(AnimatorFixture, BoolsAndFloatsDriveTheirTransitions) {
  rt.StepFrames(1);
  animator->SetBool("Run", true);
  EXPECT_TRUE(animator->GetBool("Run"));
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Run");
  // Longer than the state's length of 1 s, so reaching the end alone must not leave it either.
  rt.StepFrames(100);  // a bool is not consumed
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_TRUE(animator->GetBool("Run"));
  animator->SetBool("Run", false);
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");

  animator->SetFloat("Aim", 0.5f);  // not greater than 0.5
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->SetFloat("Aim", 0.6f);
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Scope");
  EXPECT_FLOAT_EQ(animator->GetFloat("Aim"), 0.6f);
  animator->SetFloat("Aim", 0.05f);
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, PlaySwitchesAtOnceAndRunsBehaviours) {
  rt.StepFrames(1);
  // The checks follow without a step in between, because Play has to switch and call the
  // behaviours inside the call itself. The 0.25 is the normalized time to start from.
  EXPECT_TRUE(animator->Play("Run", 0.25f));
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  EXPECT_EQ(journal->enters["Run"], 1);
  EXPECT_EQ(journal->exits["Idle"], 1);
  // Playing the state it is in restarts it (enter runs again).
  EXPECT_TRUE(animator->Play("Run"));
  EXPECT_EQ(journal->enters["Run"], 2);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  LogCapture log;
  EXPECT_FALSE(animator->Play("Nope"));
  EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(AnimatorFixture, ReenablingStartsOverAtTheDefaults) {
  rt.StepFrames(1);
  animator->SetBool("Run", true);
  rt.StepFrames(2);
  ASSERT_EQ(animator->currentState(), "Run");
  animator->entity().SetActive(false);
  rt.StepFrames(2);
  animator->entity().SetActive(true);
  // Read before any further frame: switching the entity on again must already have put the
  // parameters back.
  EXPECT_FALSE(animator->GetBool("Run"));
  rt.StepFrames(1);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(journal->enters["Idle"], 2);
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersWarnOncePerName) {
  LogCapture log;
  animator->SetBool("play", true);
  animator->SetBool("play", true);
  animator->SetFloat("Run", 2);  // Run is a bool
  // Three wrong calls give two lines, since the second one for "play" stays silent.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("play"));
  // The mistyped SetFloat must leave the bool as it was and not turn 2 into true.
  EXPECT_FALSE(animator->GetBool("Run"));
  // An animator without a controller ignores parameters.
  Animator* bare = Entity::Create("Bare")->Add<Animator>();
  bare->SetTrigger("Fire");
  rt.StepFrames(1);
  EXPECT_EQ(bare->currentState(), "");
}

TEST(AnimatorIntegers, EqualsAndExitTimeOnlyTransitions) {
  Runtime rt;
  auto c = std::make_shared<AnimatorController>("Counter");
  c->AddParameter("Step", ParameterType::Int, 0);
  c->AddState("A", 0.2f);
  c->AddState("B", 0.2f);
  c->AddState("C", 0.2f);
  c->AddTransition("A", "B").Equals("Step", 2);
  // Half of 0.2 s is 0.1 s, or six frames. The five stepped in B below are too few, and two more
  // are enough.
  c->AddTransition("B", "C").ExitTime(0.5f);  // 0.1 s
  auto* a = Entity::Create("E")->Add<Animator>();
  a->SetController(c);
  a->SetInteger("Step", 1);
  rt.StepFrames(3);
  EXPECT_EQ(a->currentState(), "A");
  a->SetInteger("Step", 2);
  EXPECT_EQ(a->GetInteger("Step"), 2);
  rt.StepFrames(1);
  EXPECT_EQ(a->currentState(), "B");
  rt.StepFrames(5);
  EXPECT_EQ(a->currentState(), "B");
  rt.StepFrames(2);
  EXPECT_EQ(a->currentState(), "C");
  // Counts A to B and B to C; entering the first state is not a transition.
  EXPECT_EQ(a->transitionCount(), 2);
}

TEST(AnimatorTimeParameter, AFloatSelectsThePointOfTheStateClip) {
  Runtime rt;
  auto clip = std::make_shared<AnimationClip>("Shake", 2.0f);
  // A normalized time of 0.25 is 0.5 s into the 2 s clip, a quarter of the way from 0 to 1, hence
  // the expected x of 0.25.
  clip->AddCurve("Rig", ClipProperty::PositionX, {{0, 0}, {2, 1}});
  auto c = std::make_shared<AnimatorController>("Camera");
  c->AddParameter("NormalizedTime", ParameterType::Float);
  AnimatorState& shake = c->AddState("IntactShake");
  shake.clip = clip;
  // While this names a parameter, its value takes the place of the state's own clock.
  shake.timeParameter = "NormalizedTime";
  Entity* root = Entity::Create("Camera");
  // The name has to match the one given to AddCurve, or the curve would find no entity to move.
  Entity* rig = Entity::Create("Rig", &root->transform());
  auto* a = root->Add<Animator>();
  a->SetController(c);
  a->SetFloat("NormalizedTime", 0.25f);
  rt.StepFrames(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  EXPECT_NEAR(rig->transform().localPosition().x, 0.25f, 1e-5f);
  rt.StepFrames(30);  // the clock does not move it
  EXPECT_NEAR(rig->transform().localPosition().x, 0.25f, 1e-5f);
  a->SetFloat("NormalizedTime", 0);
  rt.StepFrames(1);
  EXPECT_NEAR(rig->transform().localPosition().x, 0, 1e-5f);
}

class Throws : public StateBehaviour {
 public:
  void OnStateEnter(Animator&, const AnimatorState&) override { throw std::runtime_error("behaviour broke"); }
};

TEST(AnimatorBehaviours, AnExceptionIsLoggedAndTheFrameGoesOn) {
  // The logged text names the hook, the entity and the component as well as the exception's own
  // message.
  const ExpectFaults declared{"Exception in OnStateEnter of E (engine::Animator): behaviour broke"};
  Runtime rt;
  auto c = std::make_shared<AnimatorController>("Bad");
  c->AddState("S").AddBehaviour<Throws>();
  auto* a = Entity::Create("E")->Add<Animator>();
  a->SetController(c);
  LogCapture log;
  rt.StepFrames(2);
  EXPECT_TRUE(log.ContainsError("behaviour broke"));
  // The state counts as entered although its enter hook threw, and the second frame still runs.
  EXPECT_EQ(a->currentState(), "S");
  EXPECT_NE(a->GetBehaviour<Throws>(), nullptr);
}

}  // namespace

namespace {

TEST(AnimatorAnyState, AnyStateTransitionsComeFirstAndMayRestartTheirTarget) {
  Runtime rt;
  auto journal = std::make_shared<Journal>();
  auto c = std::make_shared<AnimatorController>("Gun");
  c->AddParameter("Fire", ParameterType::Trigger);
  c->AddParameter("Run", ParameterType::Bool);
  c->AddState("Idle", 1.0f).AddBehaviour<Record>(journal);
  c->AddState("Fire", 1.0f).AddBehaviour<Record>(journal);
  c->AddState("Run", 1.0f).AddBehaviour<Record>(journal);
  c->AddTransition("Idle", "Run").If("Run");
  c->AddAnyStateTransition("Fire").If("Fire");
  c->AddTransition("Fire", "Idle").ExitTime(1.0f);
  auto* a = Entity::Create("Gun")->Add<Animator>();
  a->SetController(c);
  rt.StepFrames(1);
  // Both hold: the any-state one wins, and only one transition fires in an update.
  a->SetBool("Run", true);
  a->SetTrigger("Fire");
  // Idle to Run was added first, so this also shows that the any-state rule wins by its kind and
  // not by the order of adding.
  rt.StepFrames(1);
  EXPECT_EQ(a->currentState(), "Fire");
  EXPECT_EQ(a->transitionCount(), 1);
  // Rapid fire: the trigger again restarts the fire state.
  rt.StepFrames(10);
  a->SetTrigger("Fire");
  rt.StepFrames(1);
  EXPECT_EQ(journal->enters["Fire"], 2);
  // One frame into a state of 1 s is about 0.02; without the restart it would be about 0.18 after
  // eleven frames.
  EXPECT_LT(a->normalizedTime(), 0.05f);
  // Forbidding a self transition leaves the running state alone.
  auto strict = std::make_shared<AnimatorController>(*c);
  auto* b = Entity::Create("Strict")->Add<Animator>();
  // Index 1 is the any-state transition, the second one added above; a transition added before it
  // would shift the index. The controller is a copy, so the first animator keeps its own rule.
  strict->transitions()[1].canTransitionToSelf = false;
  b->SetController(strict);
  rt.StepFrames(1);
  b->SetTrigger("Fire");
  rt.StepFrames(1);
  b->SetTrigger("Fire");
  rt.StepFrames(1);
  EXPECT_EQ(b->transitionCount(), 1);
  // A transition that may not fire does not use up its trigger.
  EXPECT_TRUE(b->IsTriggerSet("Fire"));
}

// Counts the clip events sent to the animated entity.
class Hits : public Component {
 public:
  int count = 0;
  bool OnMessage(std::string_view name, const std::any&) override {
    if (name == "Shell") ++count;
    return true;
  }
};

TEST(AnimatorClips, StateClipsPoseTheEntityAndSendTheirEvents) {
  Runtime rt;
  auto clip = std::make_shared<AnimationClip>("Recoil", 0.5f);
  // The model dips to -1 at 0.25 s and is back at 0 when the clip ends, so the two ends and the
  // middle can be told apart.
  clip->AddCurve("Model", ClipProperty::PositionZ, {{0, 0}, {0.25f, -1}, {0.5f, 0}});
  clip->AddEvent(0.3f, "Shell");
  auto c = std::make_shared<AnimatorController>("Gun");
  c->AddParameter("Fire", ParameterType::Trigger);
  c->AddState("Idle");
  // The state gets no length of its own; the test expects it to take the clip's 0.5 s.
  c->AddState("Fire").clip = clip;
  c->AddTransition("Idle", "Fire").If("Fire");
  c->AddTransition("Fire", "Idle").ExitTime(1.0f);
  Entity* gun = Entity::Create("Gun");
  Entity* model = Entity::Create("Model", &gun->transform());
  auto* hits = gun->Add<Hits>();
  auto* a = gun->Add<Animator>();
  a->SetController(c);
  rt.StepFrames(1);
  a->SetTrigger("Fire");
  rt.StepFrames(1);
  EXPECT_FLOAT_EQ(a->currentStateLength(), 0.5f);
  rt.StepFrames(15);  // 0.25 s into the clip
  EXPECT_NEAR(model->transform().localPosition().z, -1, 0.05f);
  EXPECT_EQ(hits->count, 0);
  // 21 frames are 0.35 s, just past the event at 0.3 s.
  rt.StepFrames(6);
  EXPECT_EQ(hits->count, 1);
  // Runs past the end of the clip and into Idle; the event must not be sent a second time.
  rt.StepFrames(20);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(hits->count, 1);
}

}  // namespace
