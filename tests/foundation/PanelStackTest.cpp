/*
 * Drives the panel stack through pushes, pops and closes and compares four traces: the stack
 * itself, the steps the probes wrote to the shared log, the guide events, and the panel reported
 * as top. Plain sequences are rows of a table run by one loop. The tests after it cover what a row
 * cannot express: reuse of instances, parents and drawing order, missing templates, destroyed
 * panels and the game manager's open flag. The fixture has already run one frame, so the registry
 * is not cleared under a test's first push.
 */
#include <sstream>

#include "PanelFixture.h"
#include "engine/core/Log.h"

namespace panel_test {
namespace {

using Lines = std::vector<std::string>;
using T = ComPanelType;

// One step of a scenario. Pop takes no panel, so its type keeps the default and is not read.
struct Op {
  enum Kind { Push, PushOnce, Pop, Close } kind;
  T type = T::StorePanel;
};
Op Push(T t) { return {Op::Push, t}; }
Op PushOnce(T t) { return {Op::PushOnce, t}; }
Op Pop() { return {Op::Pop}; }
Op Close(T t) { return {Op::Close, t}; }

struct Scenario {
  const char* name;
  std::vector<Op> ops;
  Lines stack;            // after the operations, bottom first
  Lines calls;            // the panels' steps, in order
  std::vector<T> guides;  // GuideOpenPanel arguments, in order
};

const T A = T::StorePanel, B = T::SpeedPanel, G1 = T::SettingPanel, G2 = T::SignInPanel, R = T::RewardPanel,
        S = T::SamplePanel;

// Each row fixes the exact order of calls as well as the final stack. For example, Push(A),
// Push(B), Push(R), Pop() ends with B.exit, R.exit, A.resume: B leaves straight from its paused
// state without a resume, and A is resumed once, after both are gone. Guides list one entry for
// each push, with or without the enter step, and none for a pop or close. When the grade rule
// replaces G1 by G2 above A, A is resumed by the pop and gets no second pause before G2 enters.
const std::vector<Scenario> kScenarios = {
    {"push opens the panel", {Push(A)}, {"A"}, {"A.enter"}, {A}},
    {"a push pauses the panel below", {Push(A), Push(B)}, {"A", "B"}, {"A.enter", "A.pause", "B.enter"}, {A, B}},
    {"pop closes the top and resumes the one below",
     {Push(A), Push(B), Pop()},
     {"A"},
     {"A.enter", "A.pause", "B.enter", "B.exit", "A.resume"},
     {A, B}},
    {"two grade-1 panels are never stacked",
     {Push(G1), Push(G2)},
     {"G2"},
     {"G1.enter", "G1.exit", "G2.enter"},
     {G1, G2}},
    {"grade 0 over grade 1 keeps both", {Push(G1), Push(A)}, {"G1", "A"}, {"G1.enter", "G1.pause", "A.enter"}, {G1, A}},
    {"the grade rule's pop resumes the panel beneath",
     {Push(A), Push(G1), Push(G2)},
     {"A", "G2"},
     {"A.enter", "A.pause", "G1.enter", "G1.exit", "A.resume", "G2.enter"},
     {A, G1, G2}},
    {"the reward panel closes with the panel under it, the lower one first",
     {Push(A), Push(B), Push(R), Pop()},
     {"A"},
     {"A.enter", "A.pause", "B.enter", "B.pause", "R.enter", "B.exit", "R.exit", "A.resume"},
     {A, B, R}},
    {"a reward panel alone closes alone", {Push(R), Pop()}, {}, {"R.enter", "R.exit"}, {R}},
    {"a reward panel is known by its type, whatever kind it was opened as",
     {Push(A), Push(S), Pop()},
     {},
     {"A.enter", "A.pause", "S.enter", "A.exit", "S.exit"},
     {A, S}},
    {"the panel under a reward panel is not one of its kind: a plain panel on top closes alone",
     {Push(R), Push(A), Pop()},
     {"R"},
     {"R.enter", "R.pause", "A.enter", "A.exit", "R.resume"},
     {R, A}},
    {"once shows the panel without its enter step", {PushOnce(A)}, {"A"}, {}, {A}},
    {"once still pauses the panel below", {Push(A), PushOnce(B)}, {"A", "B"}, {"A.enter", "A.pause"}, {A, B}},
    {"re-pushing the top panel enters again without a second place",
     {Push(A), Push(A)},
     {"A"},
     {"A.enter", "A.pause", "A.enter"},
     {A, A}},
    {"re-pushing a grade-1 top panel closes and reopens it",
     {Push(G1), Push(G1)},
     {"G1"},
     {"G1.enter", "G1.exit", "G1.enter"},
     {G1, G1}},
    {"a panel lower in the stack is not pushed twice",
     {Push(A), Push(B), Push(A)},
     {"A", "B"},
     {"A.enter", "A.pause", "B.enter", "B.pause", "A.enter"},
     {A, B, A}},
    {"popping an empty stack does nothing", {Pop()}, {}, {}, {}},
    {"closing a flow's panel below the top takes out only that one",
     {Push(A), Push(B), Close(A)},
     {"B"},
     {"A.enter", "A.pause", "B.enter", "A.exit"},
     {A, B}},
    {"closing a flow's panel on top is a pop",
     {Push(A), Push(B), Close(B)},
     {"A"},
     {"A.enter", "A.pause", "B.enter", "B.exit", "A.resume"},
     {A, B}},
    {"closing a panel that is not open does nothing", {Push(A), Pop(), Close(A)}, {}, {"A.enter", "A.exit"}, {A}},
};

// Joins the kinds into one string, so that a failed comparison prints panel names rather than raw
// enum values.
std::string Names(const std::vector<T>& types) {
  std::ostringstream out;
  for (T t : types) out << NameOf(t) << ' ';
  return out.str();
}

using PanelStack = PanelWorld;

TEST_F(PanelStack, Scenarios) {
  for (const Scenario& s : kScenarios) {
    SCOPED_TRACE(s.name);
    // The scenarios share one world, so panels from the row before must be forgotten first. The
    // log is emptied after ClearAll, which keeps anything noted during the clearing out of this
    // row's calls.
    panels->ClearAll();
    log.clear();
    guide->opened.clear();
    // No frame runs between the operations, so a panel's ".first" line does not appear in the
    // expected calls.
    for (const Op& op : s.ops) {
      switch (op.kind) {
        case Op::Push:
          EXPECT_NE(panels->PushPanel(op.type, false), nullptr);
          break;
        case Op::PushOnce:
          EXPECT_NE(panels->PushPanel(op.type, true), nullptr);
          break;
        case Op::Pop:
          panels->PopPanel();
          break;
        case Op::Close:
          panels->ClosePanel(op.type);
          break;
      }
    }
    EXPECT_EQ(Stack(), s.stack);
    EXPECT_EQ(log, s.calls);
    EXPECT_EQ(Names(guide->opened), Names(s.guides));
    // An empty stack must report null as its top; otherwise the top has to match the last tag of
    // the expected stack.
    const PanelBase* top = panels->GetPopPeek();
    if (s.stack.empty())
      EXPECT_EQ(top, nullptr);
    else
      EXPECT_EQ(TagOf(top), s.stack.back());
  }
}

TEST_F(PanelStack, EnterOfANewPanelRunsBeforeItsFirstFrame) {
  ProbePanel* a = dynamic_cast<ProbePanel*>(panels->PushPanel(A, false));
  ASSERT_NE(a, nullptr);
  // The enter step has run by the time PushPanel returns, while the first-frame step waits for the
  // runtime to advance.
  EXPECT_EQ(log, (Lines{"A.enter"}));
  Frames(1);
  EXPECT_EQ(log, (Lines{"A.enter", "A.first"}));
  // The second push reuses the instance: no new first frame.
  panels->PopPanel();
  EXPECT_EQ(panels->PushPanel(A, false), a);
  Frames(1);
  EXPECT_EQ(log, (Lines{"A.enter", "A.first", "A.exit", "A.enter"}));
}

TEST_F(PanelStack, PanelsAreMadeOnceUnderPopUpWindowsAndDrawnInFront) {
  engine::Entity::Create("Other", &popUps->transform());
  PanelBase* a = panels->PushPanel(A, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->transform().parent(), &popUps->transform());
  EXPECT_EQ(a->entity().name(), "StorePanel");
  PanelBase* b = panels->PushPanel(B, false);
  // "Other" has index 0 and A has 1, so the new panel B lands at 2, the last place.
  EXPECT_EQ(b->transform().siblingIndex(), 2);
  // A push brings an existing panel to the last place again.
  panels->PushPanel(A, false);
  // Moving A from 1 to the end shifts B down to 1, so the last index is still 2.
  EXPECT_EQ(a->transform().siblingIndex(), 2);
  // Popping keeps the panel: active, registered and reused.
  panels->PopPanel();
  panels->PopPanel();
  EXPECT_TRUE(a->entity().activeSelf());
  EXPECT_EQ(panels->GetUI(A), a);
  EXPECT_EQ(panels->PushPanel(A, false), a);
  // The three children are "Other", A and B; five pushes and pops later no second copy exists.
  EXPECT_EQ(popUps->transform().childCount(), 3u);
}

TEST_F(PanelStack, WithoutPopUpWindowsPanelsGoToTheSceneRoot) {
  engine::DestroyNow(popUps);
  PanelBase* a = panels->PushPanel(A, false);
  ASSERT_NE(a, nullptr);
  // A null parent means the panel is a root of the scene: the lost parent does not make the push
  // fail.
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(PanelStack, ClearAllForgetsPanelsButKeepsTemplates) {
  PanelBase* first = panels->PushPanel(A, false);
  panels->ClearAll();
  EXPECT_EQ(panels->GetPopPeek(), nullptr);
  EXPECT_EQ(panels->GetUI(A), nullptr);
  // The templates are still known even with the list gone.
  controller->PanelList.clear();
  PanelBase* second = panels->PushPanel(A, false);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
}

TEST_F(PanelStack, AKindWithoutATemplateCannotBeOpened) {
  panels->PushPanel(A, false);
  log.clear();
  guide->opened.clear();
  // The second attempt shows that a failed lookup leaves nothing behind: it fails and is logged by
  // name just as the first was.
  for (int attempt = 0; attempt < 2; ++attempt) {
    engine::LogCapture capture;
    EXPECT_EQ(panels->PushPanel(T::VIPPanel, false), nullptr);
    EXPECT_TRUE(capture.Contains("VIPPanel")) << "attempt " << attempt;
  }
  EXPECT_EQ(Stack(), (Lines{"A"})) << "the stack is not touched";
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(guide->opened.empty());
}

TEST_F(PanelStack, PanelsThatDiedWithTheirSceneLeaveTheStack) {
  panels->PushPanel(A, false);
  PanelBase* b = panels->PushPanel(B, false);
  // Destroyed directly, without a pop, so the stack still holds B's entry and must drop it by
  // itself when next asked for the top.
  engine::DestroyNow(&b->entity());
  EXPECT_EQ(dynamic_cast<ProbePanel*>(panels->GetPopPeek())->tag, "A");
  // A new push of the dead kind makes a new panel.
  log.clear();
  PanelBase* again = panels->PushPanel(B, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Stack(), (Lines{"A", "B"}));
  // A is paused by the new push because it had become the top; the dead panel gets no exit step.
  EXPECT_EQ(log, (Lines{"A.pause", "B.enter"}));
}

TEST_F(PanelStack, PushUnderAParentFromAGivenTemplate) {
  engine::Entity* fightUi = engine::Entity::Create("FightUi");
  engine::Entity::Create("Hud", &fightUi->transform());
  // This is the store template used for a different kind. The panel is registered as
  // SelectPanel_InFight, but its probe keeps the tag "A", which is why the log below reads
  // A.enter.
  engine::Entity* tpl = engine::Templates::Get("Test/Panels/StorePanel");
  panels->PushPanel(B, false);
  log.clear();
  guide->opened.clear();
  panels->PushPanel(T::SelectPanel_InFight, &fightUi->transform(), tpl, false);
  PanelBase* inFight = panels->GetUI(T::SelectPanel_InFight);
  ASSERT_NE(inFight, nullptr);
  EXPECT_EQ(inFight->transform().parent(), &fightUi->transform());
  // "Hud" is child 0 of the given parent, so the panel comes after it.
  EXPECT_EQ(inFight->transform().siblingIndex(), 1);
  EXPECT_EQ(log, (Lines{"B.pause", "A.enter"}));
  EXPECT_TRUE(guide->opened.empty()) << "this push sends no guide event";
  EXPECT_EQ(panels->GetPopPeek(), inFight);
  // Pushed again: entered again, still one place on the stack.
  panels->PushPanel(T::SelectPanel_InFight, &fightUi->transform(), tpl, false);
  // The two places are B and the in-fight panel.
  EXPECT_EQ(panels->panelBases.size(), 2u);
}

TEST_F(PanelStack, OpenFlagFollowsTheLastEnterOrExit) {
  // Set by hand so that the first expectation can only be met by the push.
  gm->OpenOtherPanel = false;
  panels->PushPanel(A, false);
  EXPECT_TRUE(gm->OpenOtherPanel);
  panels->PushPanel(B, false);
  panels->PopPanel();
  // A is still open at this point, yet B's exit has cleared the flag, and A's resume does not set
  // it again.
  EXPECT_FALSE(gm->OpenOtherPanel) << "not a count: closing one of two clears it";
  panels->PopPanel();
  EXPECT_FALSE(gm->OpenOtherPanel);
  panels->PushPanel(B, true);
  EXPECT_FALSE(gm->OpenOtherPanel) << "once skips the enter step";
}

TEST_F(PanelStack, GuideEventCarriesThePanelKindOnEveryPush) {
  std::vector<T> pushed = {A, B, A, G1, G2, R, T::StorePanel};
  // Only G2 is pushed with once set, which shows that skipping the enter step does not skip the
  // event. The list also repeats A and replaces G1 by G2, and each push still reports its own kind
  // exactly once.
  for (T t : pushed) panels->PushPanel(t, t == G2);
  EXPECT_EQ(Names(guide->opened), Names(pushed));
}

}  // namespace
}  // namespace panel_test
