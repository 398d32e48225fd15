// The other rotators on their timelines: scripted turns, speed segments, the arena pop-up, the
// wobble, the conducted swingers and the plain spinners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "shooting/levels/BounceMananager.h"
#include "shooting/levels/BounceRotate.h"
#include "shooting/levels/ConeRotate.h"
#include "shooting/levels/QuintupleRotation.h"
#include "shooting/levels/Rotate.h"
#include "shooting/levels/RotateAangle.h"
#include "shooting/levels/RotateMove.h"
#include "shooting/levels/RotateSpeed.h"
#include "shooting/levels/TweenMananger.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using GamEnum::RotateType;
using motion_test::AngleGap;
using motion_test::kStep;

// Runs the rotating components on a simulated clock and compares their angle fields, and often the
// transform's own rotation, with timelines worked out by hand. A test sets a component up, steps
// the clock through rising moments and reads both sides, since a field can be right while the pose
// written from it is not. Some tests also look at state shared between objects: the tween list of
// TweenMananger, and the slots in which a conductor keeps its swingers.
class Rotators : public ::testing::Test {
 protected:
  motion_test::Clock clock;
};

TEST_F(Rotators, RotateMoveWalksItsListForEver) {
  engine::Entity* e = engine::Entity::Create("Door");
  RotateMove* r = e->Add<RotateMove>();
  r->M_Rotate = RotateType::Z;
  r->Ease = engine::Easing::Linear;
  r->waitTime = 0.5f;
  // Each entry is a target angle, a turn time and a pause. The angles are places to go to, not
  // amounts to add. The first turn starts from the component's own -130, so halfway it is at (-130
  // + 30) / 2 = -50.
  r->rotateDatas = {{30, 1, 0.5f}, {-30, 1, 0.5f}};
  // The wait, then -130 -> 30 in 1 s, pause, 30 -> -30, pause, -30 -> 30 ...
  const std::vector<std::pair<double, float>> table = {{0.4, -130}, {1.0, -50}, {1.5, 30}, {1.8, 30}, {2.5, 0},
                                                       {3.0, -30},  {3.3, -30}, {4.0, 0},  {4.5, 30}};
  for (auto [at, angle] : table) {
    clock.To(kStep + at);
    EXPECT_NEAR(r->Ro, angle, 0.05f) << at;
  }
  // Its own rotation: the angle on Z only, written on every update.
  EXPECT_LT(AngleGap(e->transform().localEulerAngles().z, 30), 0.05f);
  ASSERT_TRUE(TweenMananger::Tweens);
  // Three turns have run by now, yet the list holds one entry, so walking the list of angles does
  // not pile up tweens.
  EXPECT_EQ(TweenMananger::Tweens->size(), 1u);
}

TEST_F(Rotators, RotateMoveRegistersOnlyAfterItsWait) {
  engine::Entity* e = engine::Entity::Create("Door");
  RotateMove* r = e->Add<RotateMove>();
  r->waitTime = 1;
  r->rotateDatas = {{30, 1, 0}};
  clock.To(kStep + 0.5);
  // During its first wait the door has no entry in the shared list, so code that works through
  // that list cannot reach it yet. Null is accepted because the list may not exist before the
  // first entry.
  EXPECT_TRUE(!TweenMananger::Tweens || TweenMananger::Tweens->empty());
  clock.To(kStep + 1.1);
  ASSERT_TRUE(TweenMananger::Tweens);
  EXPECT_EQ(TweenMananger::Tweens->size(), 1u);
}

TEST_F(Rotators, RotateMoveWithACombinedMaskWritesZero) {
  engine::Entity* e = engine::Entity::Create("Door");
  e->transform().SetLocalEulerAngles({10, 20, 30});
  RotateMove* r = e->Add<RotateMove>();
  r->M_Rotate = RotateType::XY;
  r->rotateDatas = {{30, 1, 0}};
  clock.To(0.5);
  // No turn at all is a quaternion with w of 1 or -1, since q and -q are the same rotation, hence
  // fabs. The starting pose of (10, 20, 30) is overwritten, not kept, and XY does not put the
  // angle on both axes as ObjectRotate does with its masks.
  EXPECT_NEAR(std::fabs(e->transform().localRotation().w), 1.0f, 1e-6f);
}

// A segment is turn time, pause, degrees a second and whether it slows down. Slowing falls evenly
// to half speed, so 2 s at 90 average 67.5 and give 135. In the last case 60 + 45 = 105.
struct SpeedCase {
  std::vector<M_RotateData> segments;
  float expected;  // degrees when it has stopped
};

class RotateSpeedTotals : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(RotateSpeedTotals, TurnsByItsSegmentsAndStops) {
  motion_test::Clock clock;
  engine::Entity* e = engine::Entity::Create("Fan");
  RotateSpeed* r = e->Add<RotateSpeed>();
  r->M_Rotate = RotateType::Y;
  r->rotateDatas = GetParam().segments;
  // Well past the longest case, whose turns and pauses add up to 3.5 s.
  clock.To(10);
  EXPECT_NEAR(r->angle, GetParam().expected, 0.5f);
  const float stopped = r->angle;
  clock.For(2);
  // Compared exactly, because a fan that still crept along would pass a check with a tolerance.
  EXPECT_EQ(r->angle, stopped);
  EXPECT_FALSE(r->m_Tween);
  EXPECT_LT(AngleGap(e->transform().localEulerAngles().y, stopped), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Segments, RotateSpeedTotals,
                         ::testing::Values(SpeedCase{{{2, 0, 90, false}}, 180},
                                           // Slowing to half speed: 3/4 of the full turn.
                                           SpeedCase{{{2, 0, 90, true}}, 135},
                                           // The angle adds up over segments and pauses.
                                           SpeedCase{{{1, 0.5f, 90, false}, {2, 0, -45, false}}, 0},
                                           SpeedCase{{{1, 1, 60, false}, {1, 0, 60, true}}, 105}));

TEST_F(Rotators, RotateSpeedSegmentsRunInTime) {
  engine::Entity* e = engine::Entity::Create("Fan");
  RotateSpeed* r = e->Add<RotateSpeed>();
  r->M_Rotate = RotateType::X;
  r->waitTime = 0.5f;
  // After the 0.5 s wait the fan turns until 1.5, pauses until 2.5 and turns again until 3.5. The
  // second segment goes on from 90, so its middle is 135.
  r->rotateDatas = {{1, 1, 90, false}, {1, 0, 90, false}};
  const std::vector<std::pair<double, float>> table = {{0.4, 0},  {1.0, 45},  {1.5, 90},
                                                       {2.0, 90}, {3.0, 135}, {3.5, 180}};
  for (auto [at, angle] : table) {
    clock.To(kStep + at);
    EXPECT_NEAR(r->angle, angle, 0.05f) << at;
  }
}

TEST_F(Rotators, RotateAangleRestsTurnsAndSlidesAgainOnEachShowing) {
  engine::Entity* far = engine::Entity::Create("FarPoint");
  far->transform().SetPosition({4, 0, 0});
  engine::Entity* e = engine::Entity::Create("ArenaTarget");
  e->SetActive(false);
  RotateAangle* r = e->Add<RotateAangle>();
  r->StartAngle = {-90, 0, 0};
  r->Angle = 0;
  r->RotateType = RotateType::X;
  r->Time = 0.5f;
  r->waitTime = 0.3f;
  r->isTargetMove = true;
  r->TargetMoveTo = &far->transform();
  r->MoveTime = 1;
  // Rest 0.3 s in the start pose, turn for 0.5 s, then slide 1 s each way (a frame or two of
  // hand-over between the phases).
  for (int showing = 0; showing < 2; ++showing) {
    e->SetActive(true);
    // The clock runs on from one showing to the next, so the moments below are counted from each
    // switching on.
    const double shown = clock.now();
    // The earlier showing's slide is over: nothing moves the target while it rests.
    e->transform().SetPosition({9, 0, 0});
    clock.To(shown + 0.2);
    EXPECT_LT(AngleGap(e->transform().localEulerAngles().x, -90), 0.05f) << showing;
    EXPECT_NEAR(e->transform().position().x, 9, 1e-4f) << showing;
    clock.To(shown + 0.56);
    // 90 degrees in 0.5 s is 3.6 degrees a frame on average, so a tolerance of 4 allows the turn
    // to be about a frame early or late.
    EXPECT_LT(AngleGap(e->transform().localEulerAngles().x, -45), 4.0f) << showing;
    clock.To(shown + 0.9);
    EXPECT_LT(AngleGap(e->transform().localEulerAngles().x, 0), 0.05f) << showing;
    clock.To(shown + 1.3);
    // Halfway from x 0 to x 4. A slide starting from the 9 set above would be at 6.5, and one
    // starting where the last showing broke off, near 2, would be at 3. So the first place of the
    // target stays the start of its slide in both showings.
    EXPECT_NEAR(e->transform().position().x, 2, 0.05f) << showing;
    clock.To(shown + 1.8);
    EXPECT_NEAR(e->transform().position().x, 4, 0.05f) << showing;
    clock.To(shown + 2.3);
    EXPECT_NEAR(e->transform().position().x, 2, 0.05f) << "on the way back " << showing;
    // Switched off in the middle of the way back, so the next showing also proves that a slide cut
    // short does not carry on.
    e->SetActive(false);
    clock.For(0.5);
  }
}

TEST_F(Rotators, ConeRotateSpinsAboutXUnderItsTilt) {
  engine::Entity* e = engine::Entity::Create("Cone");
  ConeRotate* c = e->Add<ConeRotate>();
  c->ExcursionAngle = 20;
  c->RoatatePeriod = 2;
  // One turn takes 2 s, or 180 degrees a second, and the angle starts again from 0 with each turn:
  // 2.5 s reads 90, not 450.
  for (auto [at, x] : std::vector<std::pair<double, float>>{{0.5, 90}, {1.0, 180}, {2.5, 90}, {3.0, 180}}) {
    clock.To(kStep + at);
    EXPECT_NEAR(c->rotateX, x, 0.05f) << at;
  }
  clock.To(kStep + 3.5);
  // The transform shows the angle from one step before the field, so 180 * 0.02 = 3.6 degrees are
  // taken off. The tilt goes on z.
  const engine::Quaternion want = engine::math::FromEuler({c->rotateX - 360.0f / 2 * kStep, 0, 20});
  EXPECT_NEAR(std::fabs(glm::dot(want, e->transform().localRotation())), 1.0f, 1e-4f);
}

TEST_F(Rotators, BounceMananagerStartsItsSwingersInTurn) {
  engine::Entity* conductor = engine::Entity::Create("Bounces");
  // The conductor has to exist before the swingers, which enter themselves in its list when they
  // are switched on.
  BounceMananager* m = conductor->Add<BounceMananager>();
  m->BounceperiodTime = 1;
  std::vector<BounceRotate*> swingers;
  for (int i = 0; i < 2; ++i) {
    // Set up before it is created, as a template would be.
    engine::Entity* e = engine::Entity::Create("Swinger");
    e->SetActive(false);
    BounceRotate* b = e->Add<BounceRotate>();
    b->M_Rotate = RotateType::Y;
    b->minangle = -10;
    b->maxangle = 50;
    // The time for one way. Up and down take 0.8 s, which leaves 0.2 s of rest before the
    // conductor's next period.
    b->BounceTime = 0.4f;
    e->SetActive(true);
    swingers.push_back(b);
  }
  // Fatal checks, because the table below means nothing if the swingers sit in other slots.
  ASSERT_EQ(m->tweens[0].Get(), swingers[0]);
  ASSERT_EQ(m->tweens[1].Get(), swingers[1]);
  // Swinger 0 up (out-cubic: 7/8 of the way at half time) and down, then rest; at 1 s swinger 1.
  struct Row {
    double at;
    float a, b;
  };
  const std::vector<Row> table = {{0.2, -10 + 60 * 0.875f, -10},
                                  {0.4, 50, -10},
                                  {0.6, 50 - 60 * 0.0625f, -10},
                                  {0.8, -10, -10},
                                  {1.2, -10, 42.5f},
                                  {1.4, -10, 50},
                                  {1.8, -10, -10},
                                  {2.2, 42.5f, -10}};
  for (const Row& r : table) {
    clock.To(kStep + r.at);
    // The way down starts slowly: at half time it has covered (1/2)^4 = 0.0625 of the 60 degrees,
    // so 46.25 at 0.6 s. At 2.2 s the round has come back to swinger 0.
    EXPECT_NEAR(swingers[0]->Rotate, r.a, 0.05f) << r.at;
    EXPECT_NEAR(swingers[1]->Rotate, r.b, 0.05f) << r.at;
  }
  EXPECT_EQ(m->BounceRotate.Get(), swingers[0]);
}

TEST_F(Rotators, BounceMananagerKeepsAFullListAndSkipsEmptySlots) {
  BounceMananager* m = engine::Entity::Create("Bounces")->Add<BounceMananager>();
  m->BounceperiodTime = 0.5f;
  m->tweens.resize(3);
  BounceRotate* a = engine::Entity::Create("A")->Add<BounceRotate>();
  BounceRotate* b = engine::Entity::Create("B")->Add<BounceRotate>();
  // The slots are set by hand, whatever A and B entered when they were created, so the gap is
  // known to be in the middle.
  m->tweens = {a, nullptr, b};
  BounceRotate* late = engine::Entity::Create("Late")->Add<BounceRotate>();
  EXPECT_EQ(m->tweens[1].Get(), late);
  BounceRotate* extra = engine::Entity::Create("Extra")->Add<BounceRotate>();
  // A newcomer takes the first empty slot, as Late did. With no slot free, Extra must not push out
  // one of the others.
  for (const auto& slot : m->tweens) EXPECT_NE(slot.Get(), extra);
  m->tweens[1] = nullptr;
  // An empty slot still uses up its period: a at 0, nothing at 0.5, b at 1.0. Were it passed over
  // at once, b would come at 0.5 and a again at 1.0.
  clock.To(kStep + 1.1);  // slots 0, 1 (empty) and 2 have had their turn
  EXPECT_EQ(m->BounceRotate.Get(), b);
  EXPECT_EQ(m->index, 2);
}

TEST_F(Rotators, PlainSpinners) {
  engine::Entity* a = engine::Entity::Create("Wheel");
  // The wheel starts from the turn it already has, so this 10 is part of the angle expected below.
  a->transform().SetEulerAngles({0, 0, 10});
  ::Rotate* spin = a->Add<::Rotate>();
  spin->rotAsix = AsixRotate::z;
  engine::Entity* b = engine::Entity::Create("Star");
  QuintupleRotation* q = b->Add<QuintupleRotation>();
  q->speed = -30;
  clock.To(1 + kStep);  // 51 frames, each turning
  // 51 steps of 0.02 s at 100 degrees a second make 102, so 112 in all. A spinner that left out
  // its first frame would be 2 degrees short.
  EXPECT_NEAR(spin->angle.z, 10 + 100 * (1 + kStep), 0.01f);
  EXPECT_LT(AngleGap(a->transform().eulerAngles().z, 10 + 100 * (1 + kStep)), 0.01f);
  EXPECT_NEAR(q->angle, -30 * (1 + kStep), 0.01f);
  EXPECT_LT(AngleGap(b->transform().localEulerAngles().z, q->angle), 0.01f);
}

}  // namespace
