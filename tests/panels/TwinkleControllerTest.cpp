// The blinking image: the alphas of one fall and rise in single precision, one step every
// 0.1 / twinkleSpeed seconds of game time (the next frame at or after it), stopped while disabled and started again
// from full.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "panels/TwinkleController.h"
#include "tests/ExpectFaults.h"

namespace {

TEST(TwinkleCycle, FallsFromOneRisesFromZeroAndNeverShowsAnEndTwice) {
  const std::vector<float> a = TwinkleController::Cycle();
  // In single precision 1 - 0.1 ten times is a hair below 0 and 0 + 0.1 ten times a hair above
  // 1: the fall stops at about 0.1 and the rise at about 0.9, ten steps each, so 0 and 1 show
  // once a cycle, each at the start of its phase.
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_LT(a[9], 0.1f);
  EXPECT_GT(a[9], 0.0999f);
  EXPECT_EQ(a[10], 0.0f);
  EXPECT_GT(a[19], 0.9f);
  EXPECT_LT(a[19], 0.9001f);
  for (size_t i = 1; i < a.size(); ++i) {
    if (i == 10) continue;  // the rise starts again from 0
    EXPECT_NEAR(std::abs(a[i] - a[i - 1]), 0.1f, 1e-6f) << i;
  }
}

class TwinkleTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::ui::Image* image = nullptr;
  TwinkleController* twinkle = nullptr;

  void SetUp() override {
    engine::ui::Install(rt);
    engine::Entity* e = engine::Entity::CreateWith<engine::ui::UiTransform>("Glow");
    image = e->Add<engine::ui::Image>();
    image->SetColor(engine::Color(1, 0, 0, 0.5f));
    e->SetActive(false);
    twinkle = e->Add<TwinkleController>();
    // 0.1 / 2.4 s, two and a half frames: a step every third frame, 0.05 s.
    twinkle->twinkleSpeed = 2.4f;
  }
  float Alpha() const { return image->color().a; }
};

TEST_F(TwinkleTest, StepsOnGameTimeWhileEnabledAndStartsAgainFromFull) {
  image->entity().SetActive(true);
  EXPECT_EQ(twinkle->twinkleImage.Get(), image);
  EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 1)) << "white at full alpha at once";
  const std::vector<float> cycle = TwinkleController::Cycle();
  // Sampled in the middle of each step, through one whole cycle and into the next.
  rt.StepSeconds(0.025);
  for (size_t step = 0; step < cycle.size() + 3; ++step) {
    EXPECT_EQ(Alpha(), cycle[step % cycle.size()]) << step;
    rt.StepSeconds(0.05);
  }
  // Game time: nothing moves at time scale 0.
  const float held = Alpha();
  engine::Time::SetTimeScale(0);
  rt.StepSeconds(1);
  EXPECT_EQ(Alpha(), held);
  engine::Time::SetTimeScale(1);

  twinkle->SetEnabled(false);
  EXPECT_FALSE(twinkle->Blinking());
  const float stopped = Alpha();
  rt.StepSeconds(0.5);
  EXPECT_EQ(Alpha(), stopped);
  twinkle->SetEnabled(true);
  EXPECT_EQ(Alpha(), 1.0f) << "enabled again, it starts from full";
  EXPECT_TRUE(twinkle->Blinking());
}

TEST_F(TwinkleTest, ASpeedOfZeroOrLessLeavesTheImageAlone) {
  const ExpectFaults declared{"TwinkleController: twinkleSpeed must be above 0 on Glow"};
  for (float speed : {0.0f, -1.0f}) {
    twinkle->twinkleSpeed = speed;
    image->entity().SetActive(true);
    rt.StepSeconds(0.3);
    EXPECT_FALSE(twinkle->Blinking());
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 0.5f));
    image->entity().SetActive(false);
  }
}

}  // namespace
