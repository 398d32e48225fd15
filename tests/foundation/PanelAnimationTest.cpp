/*
 * Checks how panels grow and shrink as they are pushed onto and taken off the panel stack. Each
 * test pushes a panel, lets frames pass, and reads the scales with Measure. Opening takes the
 * children from 0 to 1 while the panel itself stays at 1; closing shrinks the children first and
 * the panel after them. Pushing a type again can return the same object, so the looped tests clear
 * the stack before each case.
 */
#include <algorithm>

#include "PanelFixture.h"

namespace panel_test {
namespace {

using T = ComPanelType;

// Reads x alone, standing for a scale that is the same on every axis.
float ScaleOf(const engine::Transform& t) { return t.localScale().x; }

// The panel's own scale and the smallest and largest of its children's.
struct Scales {
  float panel, childMin, childMax;
};
Scales Measure(const PanelBase& p) {
  // With no children the extremes keep these impossible values, so a check against 0 or 1 fails
  // instead of passing unnoticed.
  Scales s{ScaleOf(p.transform()), 1e9f, -1e9f};
  for (const engine::Transform* c : p.transform().children()) {
    s.childMin = std::min(s.childMin, ScaleOf(*c));
    s.childMax = std::max(s.childMax, ScaleOf(*c));
  }
  return s;
}

using PanelAnimation = PanelWorld;

TEST_F(PanelAnimation, OpeningGrowsEachChildWithAnOvershoot) {
  PanelBase* a = panels->PushPanel(T::StorePanel, false);
  Scales start = Measure(*a);
  EXPECT_FLOAT_EQ(start.panel, 1);
  EXPECT_FLOAT_EQ(start.childMax, 0);
  float peak = 0;
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    // Sampled every frame, because the overshoot is gone again by the time the tween ends.
    peak = std::max(peak, Measure(*a).childMax);
  }
  EXPECT_GT(peak, 1.02f) << "out-back overshoots before settling";
  Scales end = Measure(*a);
  EXPECT_FLOAT_EQ(end.childMin, 1);
  EXPECT_FLOAT_EQ(end.childMax, 1);
  EXPECT_EQ(a->RunningScaleTweens(), 0u);
}

TEST_F(PanelAnimation, ClosingShrinksTheChildrenThenThePanelAndLeavesItActive) {
  PanelBase* a = panels->PushPanel(T::StorePanel, false);
  // Lets the opening finish, so the close starts from full size.
  Seconds(0.3f);
  panels->PopPanel();
  Frames(3);
  EXPECT_FLOAT_EQ(Measure(*a).panel, 1) << "the panel scale drops only when a child's tween is done";
  Seconds(0.3f);
  Scales end = Measure(*a);
  EXPECT_FLOAT_EQ(end.panel, 0);
  EXPECT_FLOAT_EQ(end.childMax, 0);
  EXPECT_TRUE(a->entity().activeSelf());
}

TEST_F(PanelAnimation, OnceShowsThePanelWithoutAnimating) {
  PanelBase* a = panels->PushPanel(T::StorePanel, true);
  EXPECT_EQ(a->RunningScaleTweens(), 0u);
  Scales s = Measure(*a);
  EXPECT_FLOAT_EQ(s.panel, 1);
  EXPECT_FLOAT_EQ(s.childMin, 1);
}

// Re-opening a panel while its close animation runs must end fully open: the new animation
// kills the running one, whose end would otherwise shrink the panel to nothing.
TEST_F(PanelAnimation, ReopenedWhileClosingEndsFullyOpen) {
  struct Case {
    const char* name;
    T type;
    float openFor;   // seconds open before the close
    float closeFor;  // seconds of closing before the re-push
    bool popFirst;   // close with a pop (else the grade rule closes it inside the push)
  };
  const Case cases[] = {
      {"grade 0, popped then pushed mid-close", T::StorePanel, 0.3f, 0.05f, true},
      {"grade 0, popped then pushed at once", T::StorePanel, 0.3f, 0.0f, true},
      {"grade 0, pushed again while still opening", T::StorePanel, 0.1f, 0.0f, false},
      {"grade 1, re-pushed on top (closed and reopened in one push)", T::SettingPanel, 0.3f, 0.0f, false},
      {"grade 1, re-pushed on top while opening", T::SettingPanel, 0.05f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panels->ClearAll();
    PanelBase* p = panels->PushPanel(c.type, false);
    Seconds(c.openFor);
    if (c.popFirst) panels->PopPanel();
    Seconds(c.closeFor);
    // The same object must come back; a fresh panel would open fully without testing the
    // interrupted close.
    EXPECT_EQ(panels->PushPanel(c.type, false), p);
    // Long enough for a close animation left running to finish and shrink the panel.
    Seconds(0.5f);
    Scales end = Measure(*p);
    EXPECT_FLOAT_EQ(end.panel, 1);
    EXPECT_FLOAT_EQ(end.childMin, 1);
    EXPECT_FLOAT_EQ(end.childMax, 1);
    EXPECT_EQ(panels->GetPopPeek(), p);
  }
}

TEST_F(PanelAnimation, ClosingAPanelStopsItsRoutines) {
  struct Case {
    const char* name;
    bool closeBelowTop;
  };
  for (const Case c : {Case{"popped", false}, Case{"closed below the top", true}}) {
    SCOPED_TRACE(c.name);
    panels->ClearAll();
    // The probe counts the frames its routine has run, so a count that stands still means the
    // routine has stopped.
    auto* a = dynamic_cast<ProbePanel*>(panels->PushPanel(T::StorePanel, false));
    Frames(3);
    if (c.closeBelowTop) {
      // Covers the first panel, which is then closed by pointer, since a pop would take the top
      // one instead.
      panels->PushPanel(T::SpeedPanel, false);
      Frames(2);
    }
    const int before = a->routineFrames;
    EXPECT_GE(before, 2) << "the routine ran while the panel was open (covered ones too)";
    if (c.closeBelowTop)
      panels->ClosePanel(a);
    else
      panels->PopPanel();
    Frames(5);
    EXPECT_EQ(a->routineFrames, before);
    EXPECT_FALSE(panels->IsOnStack(a));
  }
}

}  // namespace
}  // namespace panel_test
