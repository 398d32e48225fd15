// Each gun kind on its own clock: taps, holds and releases on a timeline of frames, the sniper's
// scope and slowed waves, the submachine gun's hold, and a gun replaced in the middle of its work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "shooting/play/SniperGuns.h"
#include "shooting/play/SubmachineGuns.h"
#include "tests/shooting/play/GunWorld.h"

namespace {
using GamEnum::eLevelType;

int Shots(const gun_test::BusLog& log) {
  int n = 0;
  for (const auto& e : log.events) n += e.rfind("ShootSmallLevel", 0) == 0 ? 1 : 0;
  return n;
}

// A wave motion whose tween time scale the sniper changes.
TweenStateBasic* Sway(Level& wave) {
  engine::Entity* mover = engine::Entity::Create("Sway", &wave.entity().transform());
  auto* script = mover->Add<TweenStateBasic>();
  script->m_Tween = engine::tween::MoveLocalAxis(mover->transform(), engine::tween::Axis::X, 0.2f, 1.0f)
                        .Loop(-1, engine::LoopType::Yoyo);
  wave.InitTweenStateBasic();
  return script;
}

// A timeline step: at frame `at` (from the start of the timeline), press or release.
struct Step {
  int at;
  char what;  // 'p' press, 'r' release
};

struct KindCase {
  const char* name;
  int gun;
  float interval;
  std::vector<Step> steps;
  int endFrame;
  // Shots fired by the end of each step's frame, and at the end.
  std::vector<int> shotsAfterStep;
  int shotsAtEnd;
  bool gateOpenAtEnd;
};

class GunTimeline : public ::testing::TestWithParam<KindCase> {};

TEST_P(GunTimeline, FiresOnItsOwnClock) {
  const KindCase& c = GetParam();
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, c.gun, [&] { w.TargetWave(12, 100000); });
  ASSERT_TRUE(p);
  w.gun().ShootInvernal = c.interval;
  w.gun().LastShootTime = 0;
  int frame = 0;
  std::vector<int> shots;
  for (const Step& s : c.steps) {
    w.Frames(s.at - frame);
    if (s.what == 'p')
      w.Press();
    else
      w.Release();
    frame = s.at + 1;
    shots.push_back(Shots(*w.log));
  }
  w.Frames(c.endFrame - frame);
  EXPECT_EQ(shots, c.shotsAfterStep);
  EXPECT_EQ(Shots(*w.log), c.shotsAtEnd);
  EXPECT_EQ(!p->handleInput(), c.gateOpenAtEnd);
}

// Frames are 1/60 s: frame 18 is 0.3 s, frame 36 is 0.6 s.
INSTANTIATE_TEST_SUITE_P(Kinds, GunTimeline,
                         ::testing::Values(
                             // Presses at 0.0, 0.3 and 0.6 s with an interval of 0.5 s: fire, refused, fire.
                             KindCase{"Pistol",
                                      gun_test::kPistol,
                                      0.5f,
                                      {{0, 'p'}, {1, 'r'}, {18, 'p'}, {19, 'r'}, {36, 'p'}, {37, 'r'}},
                                      40,
                                      {1, 1, 1, 1, 2, 2},
                                      2,
                                      true},
                             KindCase{"Shotgun",
                                      gun_test::kShotgun,
                                      0.5f,
                                      {{0, 'p'}, {1, 'r'}, {18, 'p'}, {19, 'r'}, {36, 'p'}, {37, 'r'}},
                                      40,
                                      {1, 1, 1, 1, 2, 2},
                                      2,
                                      true},
                             // The sniper fires on the release, and a press within the interval fires nothing.
                             KindCase{"Sniper",
                                      gun_test::kSniper,
                                      0.5f,
                                      {{0, 'p'}, {12, 'r'}, {18, 'p'}, {24, 'r'}, {60, 'p'}, {70, 'r'}},
                                      80,
                                      {0, 1, 1, 1, 1, 2},
                                      2,
                                      true},
                             // A second press while the submachine gun is still firing only reopens the gate.
                             KindCase{"SubmachineTap",
                                      gun_test::kSubmachine,
                                      0.5f,
                                      {{0, 'p'}, {1, 'r'}, {18, 'p'}, {19, 'r'}},
                                      40,
                                      {1, 1, 1, 1},
                                      1,
                                      true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Submachine, HeldForASecondItFiresAboutTenTimesWithTheGateClosed) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, gun_test::kSubmachine, [&] { w.TargetWave(12, 100000); });
  ASSERT_TRUE(p);
  w.gun().ShootInvernal = 0.1f;
  w.Press();
  for (int i = 0; i < 10; ++i) {
    w.Frames(6);
    EXPECT_TRUE(p->handleInput()) << "after " << (i + 1) * 6 << " frames";
  }
  w.Release();
  const int fired = Shots(*w.log);
  // One at the press, then one each 0.1 s (checked once a frame).
  EXPECT_GE(fired, 9);
  EXPECT_LE(fired, 11);
  w.Frames(30);
  EXPECT_EQ(Shots(*w.log), fired);
  EXPECT_FALSE(p->handleInput());
  EXPECT_FALSE(static_cast<SubmachineGuns&>(w.gun())._isShooting);
}

TEST(Submachine, AMissReopensTheGateAndLiftingTheFingerStillStopsTheFire) {
  gun_test::World w;
  // The target stands aside: every shot misses while it stands.
  Player* p =
      w.Start(eLevelType::Normal, gun_test::kSubmachine, [&] { w.TargetWave(12, 100000, true, "Target", 3.0f); });
  ASSERT_TRUE(p);
  w.gun().ShootInvernal = 0.1f;
  w.Press();
  EXPECT_FALSE(p->handleInput());  // the miss reopened it
  w.Frames(20);
  const int held = Shots(*w.log);
  EXPECT_GE(held, 3);
  w.Release();
  w.Frames(30);
  EXPECT_EQ(Shots(*w.log), held);
}

TEST(Submachine, ARunStopsTheHoldFire) {
  gun_test::World w;
  Player* p = w.Start(eLevelType::Normal, gun_test::kSubmachine, [&] {
    w.TargetWave(12, 100000);
    w.TargetWave(22);
  });
  ASSERT_TRUE(p);
  w.gun().ShootInvernal = 0.1f;
  w.Press();
  w.Frames(10);
  p->StartRunning();
  const int fired = Shots(*w.log);
  w.Frames(30);
  EXPECT_EQ(Shots(*w.log), fired);
}

TEST(Sniper, TheAimNarrowsTheViewAndSlowsTheWavesForOneRealSecond) {
  gun_test::World w;
  TweenStateBasic* sway = nullptr;
  Player* p = w.Start(eLevelType::Normal, gun_test::kSniper, [&] { sway = Sway(*w.TargetWave(12, 100000)); });
  ASSERT_TRUE(p && sway);
  engine::Camera* camera = engine::Camera::main();
  ShootingUI* screen = p->ShootUI.Get();
  ASSERT_TRUE(camera && screen && screen->_ImageScope && screen->_ScopeAmount);
  auto& sniper = static_cast<SniperGuns&>(w.gun());
  w.Press();
  EXPECT_TRUE(sniper._isAiming);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  EXPECT_TRUE(screen->_ImageScope->activeSelf());
  EXPECT_TRUE(screen->_ScopeAmount->entity().activeSelf());
  EXPECT_FALSE(sniper._GunInstance->activeSelf());
  EXPECT_FLOAT_EQ(sway->m_Tween.timeScale(), 0.2f);
  // Slow motion does not lengthen the slow-down: it counts real time.
  engine::Time::SetTimeScale(0.1f);
  w.Frames(55);
  EXPECT_FLOAT_EQ(sway->m_Tween.timeScale(), 0.2f);
  w.Frames(10);
  EXPECT_FLOAT_EQ(sway->m_Tween.timeScale(), 1.0f);
  EXPECT_FALSE(screen->_ScopeAmount->entity().activeSelf());
  // The scope stays up until the release, which fires and puts everything back.
  w.Frames(60);
  EXPECT_TRUE(screen->_ImageScope->activeSelf());
  EXPECT_EQ(Shots(*w.log), 0);
  w.Release();
  EXPECT_EQ(Shots(*w.log), 1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(screen->_ImageScope->activeSelf());
  EXPECT_TRUE(sniper._GunInstance->activeSelf());
  EXPECT_FALSE(sniper._isAiming);
  EXPECT_FALSE(p->handleInput());
}

TEST(GunReplaced, TheOldGunsRoutinesEndAndTheSniperScopeComesDown) {
  {
    gun_test::World w;
    Player* p = w.Start(eLevelType::Normal, gun_test::kSubmachine, [&] { w.TargetWave(12, 100000); });
    ASSERT_TRUE(p);
    w.gun().ShootInvernal = 0.1f;
    w.Press();
    w.Frames(10);
    p->ConfigureGun(gun_test::kPistol);
    const int fired = Shots(*w.log);
    w.Frames(30);
    EXPECT_EQ(Shots(*w.log), fired);
  }
  {
    gun_test::World w;
    TweenStateBasic* sway = nullptr;
    Player* p = w.Start(eLevelType::Normal, gun_test::kSniper, [&] { sway = Sway(*w.TargetWave(12, 100000)); });
    ASSERT_TRUE(p && sway);
    w.Press();
    ASSERT_FLOAT_EQ(engine::Camera::main()->fieldOfView, 30);
    p->ConfigureGun(gun_test::kPistol);
    EXPECT_FLOAT_EQ(engine::Camera::main()->fieldOfView, 60);
    EXPECT_FLOAT_EQ(sway->m_Tween.timeScale(), 1.0f);
    EXPECT_FALSE(p->ShootUI->_ImageScope->activeSelf());
  }
}

}  // namespace
