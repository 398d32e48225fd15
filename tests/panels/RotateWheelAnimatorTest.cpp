// The lucky wheel's idle decoration, stepped one physics step a frame: the ring's speed falls to
// a rest and climbs back, the lamp sets switch at the pace of the ring's phase, the big lamps
// fade out and in, and the label pulses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "panels/RotateWheelAnimator.h"

namespace {

using engine::ui::UiTransform;

constexpr float kStep = 0.02f;  // one physics step a frame

class DecorationWorld : public ::testing::Test {
 protected:
  engine::Runtime rt;
  RotateWheelAnimator* deco = nullptr;
  engine::Entity* root = nullptr;

  static engine::Entity* Node(const char* name, engine::Entity* parent) {
    return engine::Entity::CreateWith<UiTransform>(name, parent ? &parent->transform() : nullptr);
  }
  void SetUp() override {
    engine::ui::Install(rt);
    engine::tween::Install(rt);
    root = Node("RotateWheelPanel", nullptr);
    root->SetActive(false);
    deco = root->Add<RotateWheelAnimator>();
    deco->deng1 = Node("deng1", root);
    deco->deng2 = Node("deng2", root);
    deco->bigDeng1 = Node("bigDeng1", root)->Add<engine::ui::Image>();
    deco->bigDeng2 = Node("bigDeng2", root)->Add<engine::ui::Image>();
    deco->wheel = &Node("Rays", root)->transformAs<UiTransform>();
    deco->free = &Node("Text", root)->transform();
    root->SetActive(true);
  }
  void Steps(int n) { rt.StepFrames(n, kStep); }
  float RingZ() const { return deco->wheel->localEulerAngles().z; }
};

TEST_F(DecorationWorld, TheRingSlowsToARestThenSpeedsUpAndRunsInTurn) {
  // The ring's turn over each step against the speed it had going in.
  std::vector<float> speed;
  float before = RingZ();
  for (int step = 0; step < 50 + 150 + 50 + 100 + 50; ++step) {
    const float going = deco->tempRot.z;
    Steps(1);
    // The turn against the speed, as an angle in -180..180.
    const float off = std::fmod(RingZ() - before - going + 720.0f + 180.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(off, 0, 0.05f) << "step " << step;
    before = RingZ();
    speed.push_back(deco->tempRot.z);
  }
  // The speed's runs: a fall by 1 a step, a rest, a climb by 1 a step, a run at 50, a fall.
  struct Run {
    float first, last;
    size_t steps;
  };
  std::vector<Run> runs;
  for (size_t s = 0; s < speed.size(); ++s) {
    const float step = s == 0 ? -1 : speed[s] - speed[s - 1];
    const float prevStep = s < 2 ? -1 : speed[s - 1] - speed[s - 2];
    if (runs.empty() || std::fabs(step - prevStep) > 1e-3f)
      runs.push_back({speed[s], speed[s], 1});
    else {
      runs.back().last = speed[s];
      ++runs.back().steps;
    }
  }
  ASSERT_GE(runs.size(), 5u) << "fall, rest, climb, run, fall";
  // A run's first step belongs to the change into it, so a rest of 150 steps reads as 149 or 150.
  const std::vector<Run> want = {{49, 0, 50}, {0, 0, 150}, {1, 50, 50}, {50, 50, 100}, {49, 0, 50}};
  for (size_t k = 0; k + 1 < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(runs[k].first, want[k].first, 1e-3f);
    EXPECT_NEAR(runs[k].last, want[k].last, 1e-3f);
    EXPECT_NEAR(static_cast<double>(runs[k].steps), static_cast<double>(want[k].steps), 1.5);
  }
  EXPECT_NEAR(runs[4].first, 49, 1e-3f);
}

TEST_F(DecorationWorld, LampSetsTakeTurnsAtThePaceOfTheRingsPhase) {
  // The lamps switch every 0.5 s while the ring slows and rests, every 0.1 s once it speeds up.
  std::vector<int> switches;
  bool shown = deco->deng1->activeSelf();
  Steps(1);
  for (int step = 1; step < 250 + 100; ++step) {
    EXPECT_NE(deco->deng1->activeSelf(), deco->deng2->activeSelf()) << "one set at a time, step " << step;
    if (deco->deng1->activeSelf() != shown) {
      switches.push_back(step);
      shown = deco->deng1->activeSelf();
    }
    Steps(1);
  }
  ASSERT_GE(switches.size(), 3u);
  for (size_t k = 1; k < switches.size(); ++k) {
    const int gap = switches[k] - switches[k - 1];
    if (switches[k] < 200) {
      EXPECT_NEAR(gap, 25, 1) << "slow phase, at step " << switches[k];
    } else if (switches[k - 1] > 205) {
      EXPECT_NEAR(gap, 5, 1) << "quick phase, at step " << switches[k];
    }
  }
  EXPECT_GT(switches.back(), 300) << "still switching in the run";
}

TEST_F(DecorationWorld, BigLampsFadeOutAndInSlowlyThenQuickly) {
  std::vector<float> alpha;
  for (int step = 0; step < 300; ++step) {
    // The lamps take the colour the step starts with; the fade moves it on after them.
    const engine::Color shown = deco->nowColor;
    Steps(1);
    EXPECT_EQ(deco->bigDeng1->color(), shown);
    EXPECT_EQ(deco->bigDeng2->color(), shown);
    alpha.push_back(deco->nowColor.a);
  }
  // Slow: 0.02 a step, out over about 50 steps, in over the next 50.
  EXPECT_NEAR(alpha[24], 0.5f, 0.03f);
  EXPECT_LT(alpha[50], 0.03f);
  EXPECT_NEAR(alpha[75], 0.5f, 0.05f);
  EXPECT_GT(alpha[101], 0.97f);
  // Once the ring speeds up (step 200 on) the pace is 0.5 a step: each turn takes two or three.
  int turns = 0;
  for (size_t s = 230; s + 1 < alpha.size(); ++s)
    if ((alpha[s + 1] > alpha[s]) != (alpha[s] > alpha[s - 1])) ++turns;
  EXPECT_GE(turns, 20);
  for (float a : alpha) {
    EXPECT_GE(a, -0.5f);
    EXPECT_LE(a, 1.5f);
  }
}

TEST_F(DecorationWorld, TheLabelPulsesUpHoldsDownAndHolds) {
  Steps(1);
  const std::vector<std::pair<double, float>> at = {{0.31, 1.2f}, {1.25, 1.2f}, {1.62, 1.0f},
                                                    {2.55, 1.0f}, {2.92, 1.2f}, {4.22, 1.0f}};
  double now = kStep;
  for (const auto& [time, scale] : at) {
    SCOPED_TRACE(time);
    rt.StepSeconds(time - now, kStep);
    now = time;
    EXPECT_NEAR(deco->free->localScale().x, scale, 0.02f);
  }
}

// Closing the panel stops every routine below it; the next opening begins the decoration again,
// once: a second Begin restarts the routines rather than adding a second set of them.
TEST_F(DecorationWorld, BeginStartsTheStoppedDecorationOnce) {
  Steps(10);
  deco->StopAllRoutines();
  const bool shown = deco->deng1->activeSelf();
  const float alpha = deco->nowColor.a;
  Steps(60);
  EXPECT_EQ(deco->deng1->activeSelf(), shown) << "stopped";
  EXPECT_EQ(deco->nowColor.a, alpha);

  deco->Begin();
  deco->Begin();
  // One lamp switch at once, the next 0.5 s (25 steps) later; one slow fade, 0.02 a step.
  const bool now = deco->deng1->activeSelf();
  const float from = deco->nowColor.a;
  Steps(10);
  EXPECT_NEAR(from - deco->nowColor.a, 0.2f, 0.03f);
  Steps(13);
  EXPECT_EQ(deco->deng1->activeSelf(), now);
  Steps(4);
  EXPECT_NE(deco->deng1->activeSelf(), now);
}

}  // namespace
