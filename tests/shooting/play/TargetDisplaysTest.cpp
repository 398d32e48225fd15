// The target's bar with its lag bar, the fire mark, and the flash and punch of a hit target, on
// the first shooting scene stepped frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/EventCenter.h"
#include "shooting/levels/BossTarget.h"
#include "tests/ExpectFaults.h"
#include "tests/shooting/play/ShootingScreenWorld.h"

using shooting_test::ScreenWorld;

namespace {

// Starts a level on the shooting screen, takes the target of the first placed wave and arms it
// with 10 health. Hits are broadcast as hurt events instead of being fired from a gun, so each
// test picks its exact damage and reads the bars, the fire mark and the renderer straight
// afterwards. Time moves only when a test steps frames, which lets the expected values be worked
// out frame by frame.
class TargetDisplays : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(w.Start(2, 3), nullptr);
    s = w.screen;
    target = w.placed.front()->ShootTarget.Get();
    ASSERT_NE(target, nullptr);
    ScreenWorld::Arm(*target, 10);
  }
  void Hit(float damage) { EventCenter::Broadcast<float, BossTarget*>(EventTypeEnum::HurtTarget, damage, target); }

  ScreenWorld w;
  ShootingUI* s = nullptr;
  BossTarget* target = nullptr;
};

TEST_F(TargetDisplays, TheLagBarClosesATenthOfTheGapEachFrameAndHidesWithinTheCatchUpMargin) {
  Hit(5);
  EXPECT_FLOAT_EQ(s->_TopHp->value(), 0.5f) << "the bar drops at once";
  // The first entry is the value at the hit itself, so entry i is the value i frames later.
  std::vector<float> lag{s->_MidHp->value()};
  // The limit of 200 entries turns a bar that never hides into a failed check instead of an
  // endless loop.
  while (s->_MidHp->entity().activeSelf() && lag.size() < 200) {
    w.Frames(1);
    lag.push_back(s->_MidHp->value());
  }
  ASSERT_FALSE(s->_MidHp->entity().activeSelf()) << "the lag bar hides once caught up";
  EXPECT_FLOAT_EQ(lag.back(), 0.5f) << "and rests on the bar's value";
  // While it slides, each frame keeps nine tenths of the gap: 0.5 x 0.9^n stays above 0.025
  // for n up to 28, so it hides within the 30th frame after the hit.
  for (size_t i = 1; i + 1 < lag.size(); ++i)
    EXPECT_NEAR((lag[i] - 0.5f) / (lag[i - 1] - 0.5f), 0.9f, 1e-3f) << "frame " << i;
  // The list holds the starting value plus one for each frame, so hiding in the 30th frame gives
  // 31 entries. The last one is left out of the ratio check because there the bar jumps onto its
  // goal.
  EXPECT_GE(lag.size(), 28u);
  EXPECT_LE(lag.size(), 31u);
  EXPECT_FALSE(s->LagRunning());

  Hit(2);
  // 10 - 5 - 2 leaves 3 of 10.
  EXPECT_FLOAT_EQ(s->_TopHp->value(), 0.3f);
  EXPECT_FALSE(s->_MidHp->entity().activeSelf()) << "only InitHp shows the lag bar again";
}

TEST_F(TargetDisplays, AKillingHitHidesBothBarsUntilTheNextTarget) {
  const ExpectFaults declared{"BossTarget: Target has nothing to break"};
  Hit(10);
  EXPECT_EQ(s->_TopHp->value(), 0.0f);
  EXPECT_FALSE(s->_TopHp->entity().activeSelf());
  // The gap starts at the whole bar here, and 0.9^n first drops below 0.025 at n = 36, so 40
  // frames are enough.
  w.Frames(40);
  EXPECT_EQ(s->_MidHp->value(), 0.0f);
  EXPECT_FALSE(s->_MidHp->entity().activeSelf());
  s->InitHp();
  EXPECT_TRUE(s->_TopHp->entity().activeSelf());
  EXPECT_TRUE(s->_MidHp->entity().activeSelf());
  EXPECT_EQ(s->_TopHp->value(), 1.0f);
  EXPECT_EQ(s->_MidHp->value(), 1.0f);
}

TEST_F(TargetDisplays, AHitDuringTheSlideRestartsItTowardTheNewValue) {
  Hit(2);
  w.Frames(3);
  const float sliding = s->_MidHp->value();
  // After three frames the bar stands near 0.8 + 0.2 x 0.729 = 0.946, so the next hit lands in
  // mid-slide.
  EXPECT_GT(sliding, 0.8f);
  Hit(4);
  EXPECT_FLOAT_EQ(s->_TopHp->value(), 0.4f);
  w.Frames(60);
  EXPECT_FLOAT_EQ(s->_MidHp->value(), 0.4f);
  EXPECT_FALSE(s->_MidHp->entity().activeSelf());
}

TEST_F(TargetDisplays, TheFireMarkFlashesWhiteAndFadesInThreeTenthsOfASecond) {
  Hit(1);
  EXPECT_EQ(s->_ImageFire->color(), engine::Color::White());
  w.Frames(9);
  // Nine frames are 0.15 s, half of the fade; the ten that follow bring it to about 0.32 s, just
  // past its end.
  EXPECT_GT(s->_ImageFire->color().a, 0.0f);
  w.Frames(10);
  EXPECT_EQ(s->_ImageFire->color().a, 0.0f);
  Hit(1);
  EXPECT_EQ(s->_ImageFire->color().a, 1.0f) << "each hit restarts the flash";
}

TEST_F(TargetDisplays, BossesFlashWhiteAndSettleGreyOthersOnlyChangeMetallicAndBothPunch) {
  struct Case {
    bool boss;
    bool colourAfter;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.boss ? "boss" : "target");
    ScreenWorld::Arm(*target, 100, c.boss);
    auto* renderer = target->entity().Add<engine::MeshRenderer>();
    // A scale other than 1 tells a return to the renderer's own scale from a reset to 1.
    renderer->transform().SetLocalScale({2, 2, 2});
    target->SetRenderObj(renderer);
    Hit(1);
    engine::PropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Metallic"), -0.2f);
    EXPECT_EQ(block.Has("_Color"), c.boss);
    if (c.boss) {
      EXPECT_EQ(block.GetColor("_Color"), engine::Color::White());
    }
    w.Frames(3);  // 0.05 s of real time: the punch at its peak
    EXPECT_NEAR(renderer->transform().localScale().x, 2.2f, 0.02f);
    // Seven frames since the hit, about 0.117 s.
    w.Frames(4);  // past 0.09 s: the flash is over
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Metallic"), 0.0f);
    // The boss keeps a colour override after its flash, while the plain target never gets one.
    EXPECT_EQ(block.Has("_Color"), c.colourAfter);
    if (c.colourAfter) {
      EXPECT_EQ(block.GetColor("_Color"), engine::Color(0.8f, 0.8f, 0.8f, 1));
    }
    w.Frames(6);
    EXPECT_FLOAT_EQ(renderer->transform().localScale().x, 2.0f) << "back to its own scale";
    EXPECT_FALSE(s->scaleSeq.IsActive());
    // Removed so that the next case starts on a new renderer with no colour or metallic value left
    // from this one.
    engine::DestroyNow(renderer);
  }
}

TEST_F(TargetDisplays, ThePunchRunsOnRealTimeUnderSlowMotion) {
  auto* renderer = target->entity().Add<engine::MeshRenderer>();
  target->SetRenderObj(renderer);
  engine::Time::SetTimeScale(0.1f);
  Hit(1);
  // Ten frames are about 0.167 s of real time but only 0.017 s of game time at this scale, so a
  // punch tied to game time would still be under way.
  w.Frames(10);
  EXPECT_FLOAT_EQ(renderer->transform().localScale().x, 1.0f) << "done in 0.15 s of real time";
  engine::Time::SetTimeScale(1);
}

}  // namespace
