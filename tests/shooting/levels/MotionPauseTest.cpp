// Every motion through the pausable base, as its wave drives it: paused (nothing moves),
// resumed (it goes on from where it was), slowed (half the progress at half speed); and whether
// it joins the debug registry that the F and G keys pause and resume.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "shooting/levels/BezierCurve.h"
#include "shooting/levels/BounceMananager.h"
#include "shooting/levels/BounceRotate.h"
#include "shooting/levels/BulleyeRoll.h"
#include "shooting/levels/ConeRotate.h"
#include "shooting/levels/InstantiationObjMananger.h"
#include "shooting/levels/ItemThrow.h"
#include "shooting/levels/Level.h"
#include "shooting/levels/MoveJump.h"
#include "shooting/levels/ObjectRotate.h"
#include "shooting/levels/ObjectStandUp.h"
#include "shooting/levels/ObjectSwing.h"
#include "shooting/levels/PathMoverRotate.h"
#include "shooting/levels/PathRoll.h"
#include "shooting/levels/RotateAangle.h"
#include "shooting/levels/RotateMove.h"
#include "shooting/levels/RotateSpeed.h"
#include "shooting/levels/TweenMananger.h"
#include "shooting/levels/TwennScale.h"
#include "shooting/levels/VerticalSwitch.h"
#include "shooting/levels/WaveMoveScript.h"
#include "tests/shooting/levels/MotionClock.h"

namespace {

using engine::Vector3;

// Waypoints are made with no parent, unlike the mover, so they stand outside the wave. The
// returned pointer is into the entity's own transform and is good only while that entity lives.
engine::Transform* Dot(const Vector3& at) {
  engine::Entity* e = engine::Entity::Create("Dot");
  e->transform().SetLocalPosition(at);
  return &e->transform();
}

// Builds a motion on `e` and returns a reading of its progress.
using Build = std::function<std::function<float()>(engine::Entity* e)>;

// One parameterised case. The reading that build returns captures raw pointers to the entity or
// its script, so it must not be called after the runtime has dropped them.
struct Motion {
  const char* name;
  Build build;
  bool registers;  // joins the debug registry when it starts
};

// Each build must leave exactly one pausable script on the mover, and its reading must change at a
// roughly steady rate over the first 0.9 s or so of running time, because the wave test compares
// neighbouring 0.2 s slices of it.
std::vector<Motion> Motions() {
  return {
      {"ObjectRotate",
       [](engine::Entity* e) {
         auto* r = e->Add<ObjectRotate>();
         r->RoatateAngle = 90;
         r->RotateTime = 2;
         // Linear easing makes equal time slices give equal progress, so the half-speed ratio is
         // not skewed by the curve.
         r->Ease = engine::Easing::Linear;
         return std::function<float()>([r] { return r->Rotate; });
       },
       true},
      {"WaveMoveScript",
       [](engine::Entity* e) {
         auto* m = e->Add<WaveMoveScript>();
         for (float x : {0.0f, 4.0f}) {
           WaveMoveScript::moveData w;
           w.pos = Dot({x, 0, 0});
           w.moveTime = 2;
           w.Ease = engine::Easing::Linear;
           m->movePos.push_back(w);
         }
         return std::function<float()>([e] { return e->transform().localPosition().x; });
       },
       true},
      {"RotateMove",
       [](engine::Entity* e) {
         auto* r = e->Add<RotateMove>();
         r->Ease = engine::Easing::Linear;
         r->rotateDatas = {{100, 2, 0}};
         return std::function<float()>([r] { return r->Ro; });
       },
       true},
      {"RotateSpeed",
       [](engine::Entity* e) {
         auto* r = e->Add<RotateSpeed>();
         r->rotateDatas = {{3, 0, 50, false}};
         return std::function<float()>([r] { return r->angle; });
       },
       true},
      {"ConeRotate",
       [](engine::Entity* e) {
         auto* c = e->Add<ConeRotate>();
         c->RoatatePeriod = 3;
         return std::function<float()>([c] { return c->rotateX; });
       },
       true},
      {"ObjectSwing",
       [](engine::Entity* e) {
         auto* s = e->Add<ObjectSwing>();
         s->SwingAngle = 50;
         s->SwingPeriod = 2;
         s->Ease = engine::Easing::Linear;
         return std::function<float()>([s] { return s->Rotate; });
       },
       true},
      {"ObjectStandUp",
       [](engine::Entity* e) {
         auto* s = e->Add<ObjectStandUp>();
         s->IsRandom = false;
         // The reading is the wait timer itself. The test runs the motion for well under 3 s, so
         // the wait cannot end and change what is being measured.
         s->waitTime = 3;
         return std::function<float()>([s] { return s->time; });
       },
       true},
      {"MoveJump",
       [](engine::Entity* e) {
         auto* j = e->Add<MoveJump>();
         j->WaitTime = 3;
         // The reading is the very field set to 3 above, so the motion must alter it as it waits.
         // Which way it goes does not matter, as the sign cancels in the ratio.
         return std::function<float()>([j] { return j->WaitTime; });
       },
       true},
      {"TwennScale",
       [](engine::Entity* e) {
         auto* t = e->Add<TwennScale>();
         t->Scale = {3, 3, 3};
         t->Time = 2;
         return std::function<float()>([e] { return e->transform().localScale().x; });
       },
       true},
      {"BulleyeRoll",
       [](engine::Entity* e) {
         auto* b = e->Add<BulleyeRoll>();
         b->isStart = false;
         b->InstacneTime = 3;
         return std::function<float()>([b] { return b->time; });
       },
       true},
      {"BezierCurve",
       [](engine::Entity* e) {
         // Held inactive until the point list and time are filled in, so that nothing starts on an
         // empty list.
         e->SetActive(false);
         auto* c = e->Add<BezierCurve>();
         for (int i = 0; i < 8; ++i) c->vecList.push_back({static_cast<float>(i), 0, 0});
         // Carries on from the loop above, giving 400 points with x from 0 to 399. The reading is
         // a whole-number index, so the points must be dense enough for a 0.2 s slice to cross
         // many of them; with few, rounding alone could break the 0.15 tolerance.
         for (int i = 8; i < 400; ++i) c->vecList.push_back({static_cast<float>(i), 0, 0});
         c->moveTime = 4;
         e->SetActive(true);
         return std::function<float()>([c] { return static_cast<float>(c->index); });
       },
       true},
      {"PathRoll",
       [](engine::Entity* e) {
         auto* p = e->Add<PathRoll>();
         p->movePos = {{Dot({10, 0, 0}), 0, 0, 0, 2}};
         return std::function<float()>([e] { return e->transform().localPosition().x; });
       },
       true},
      {"PathMoverRotate",
       [](engine::Entity* e) {
         auto* m = e->Add<PathMoverRotate>();
         m->movePos = {{Dot({10, 0, 0}), 0, 0, 0, 2, engine::Easing::Linear}};
         return std::function<float()>([e] { return e->transform().localPosition().x; });
       },
       true},
      {"ItemThrow",
       [](engine::Entity* e) {
         auto* t = e->Add<ItemThrow>();
         t->MoveDis = 10;
         t->TotalTime = 4;
         return std::function<float()>([e] { return e->transform().localPosition().y; });
       },
       true},
      {"VerticalSwitch",
       [](engine::Entity* e) {
         // No first delay: the 3 s wait before the first flip is what runs.
         engine::Random::SetSource([] { return 0u; });
         auto* v = e->Add<VerticalSwitch>();
         v->SwingAngle = 30;
         v->DeayTime = 3;
         return std::function<float()>([v] { return v->time; });
       },
       true},
      {"RotateAangle",
       [](engine::Entity* e) {
         e->SetActive(false);
         auto* r = e->Add<RotateAangle>();
         r->StartAngle = {-90, 0, 0};
         r->Time = 3;
         r->waitTime = 0;
         e->SetActive(true);
         return std::function<float()>([e] { return e->transform().localEulerAngles().x; });
       },
       false},
      {"BounceRotate",
       [](engine::Entity* e) {
         // Its conductor stands outside the wave.
         engine::Entity* conductor = engine::Entity::Create("Bounces");
         // Both entities stay inactive until they are linked: the conductor's list needs the
         // rotator, which does not exist yet.
         conductor->SetActive(false);
         auto* m = conductor->Add<BounceMananager>();
         m->BounceperiodTime = 10;
         e->SetActive(false);
         auto* b = e->Add<BounceRotate>();
         b->maxangle = 60;
         b->BounceTime = 3;
         m->tweens = {b};
         // The conductor wakes before the rotator, with its list already filled.
         conductor->SetActive(true);
         e->SetActive(true);
         return std::function<float()>([b] { return b->Rotate; });
       },
       true},
      {"BounceMananager",
       [](engine::Entity* e) {
         auto* m = e->Add<BounceMananager>();
         m->BounceperiodTime = 3;
         return std::function<float()>([m] { return m->time; });
       },
       true},
      {"InstantiationObjMananger",
       [](engine::Entity* e) {
         auto* m = e->Add<InstantiationObjMananger>();
         m->isStart = false;
         m->InstacneTime = 3;
         return std::function<float()>([m] { return m->time; });
       },
       true},
      {"Balloon",
       [](engine::Entity* e) {
         // The same script as the ItemThrow case, under another entity name and with a wait of
         // 0.01 s, shorter than one 0.02 s frame.
         e->SetName("气球");
         auto* t = e->Add<ItemThrow>();
         t->MoveDis = 10;
         t->TotalTime = 2;
         t->WaitTime = 0.01f;
         return std::function<float()>([e] { return e->transform().localPosition().y; });
       },
       true},
  };
}

class MotionPause : public ::testing::TestWithParam<Motion> {
 protected:
  // The VerticalSwitch build installs a random source that always gives 0. The source is static,
  // so without this it would outlast its test and reach later ones.
  void TearDown() override { engine::Random::SetSource(nullptr); }
  // A wave holding the motion, its scripts collected as the registry does.
  Level* Wave(engine::Entity*& mover, std::function<float()>& read) {
    engine::Entity* root = engine::Entity::Create("Wave");
    Level* level = root->Add<Level>();
    mover = engine::Entity::Create("Mover", &root->transform());
    // Runs with the mover already under the wave's root, and before the collection below, which
    // can only find scripts that exist by then.
    read = GetParam().build(mover);
    level->InitTweenStateBasic();
    return level;
  }
  // As a fixture member, the runtime exists before Wave creates any entity and lasts until after
  // TearDown. Each case gets a fresh one.
  motion_test::Clock clock;
};

TEST_P(MotionPause, PausedResumedAndSlowedThroughItsWave) {
  engine::Entity* mover = nullptr;
  std::function<float()> read;
  Level* wave = Wave(mover, read);
  // With nothing collected, Stop would have no motion to pause and the checks below would mean
  // little.
  ASSERT_EQ(wave->tweenStateBasics.size(), 1u);
  clock.To(0.3);
  wave->Stop();
  const float paused = read();
  clock.For(1);
  // Exact equality is intended: over these 50 frames nothing may write the value at all.
  EXPECT_EQ(read(), paused) << "moved while paused";
  wave->OnPau();
  clock.For(0.2);
  const float resumed = read();
  // Only a difference is asked for, since some readings may count down.
  EXPECT_NE(resumed, paused) << "did not go on";
  clock.For(0.2);
  const float full = read() - resumed;
  wave->ScaleTween(0.5f);
  clock.For(0.2);
  // Subtracting both earlier parts leaves just the last 10 frames. For example, if a reading gains
  // 9 in the full-speed slice and 4.5 in this one, the ratio is 0.5.
  const float half = read() - resumed - full;
  // Guards the division below.
  ASSERT_NE(full, 0.0f);
  // Accepts ratios from 0.35 to 0.65, which leaves room for easing curves and whole-number
  // readings.
  EXPECT_NEAR(half / full, 0.5f, 0.15f);
}

TEST_P(MotionPause, JoinsTheDebugRegistryWhenItStarts) {
  engine::Entity* mover = nullptr;
  std::function<float()> read;
  Wave(mover, read);
  clock.To(0.3);
  // The registry pointer may be null, so it is tested before the list is looked at.
  const bool listed = TweenMananger::Tweens && !TweenMananger::Tweens->empty();
  EXPECT_EQ(listed, GetParam().registers);
  // A motion outside the registry is not reached by StopTween, so the pause checks do not apply to
  // it.
  if (!listed) return;
  TweenMananger::StopTween();
  const float paused = read();
  clock.For(0.5);
  EXPECT_EQ(read(), paused);
  TweenMananger::PlayTween();
  clock.For(0.2);
  EXPECT_NE(read(), paused);
}

// The case name becomes part of the test name, so each must be unique and made of letters, digits
// or underscores. Motions() only stores the builders here; they run later, inside a test, when a
// runtime exists.
INSTANTIATE_TEST_SUITE_P(Motions, MotionPause, ::testing::ValuesIn(Motions()),
                         [](const ::testing::TestParamInfo<Motion>& p) { return std::string(p.param.name); });

// The barrier rotator reads the debug keys: F pauses every registered motion, G resumes them, the
// barrier rotator itself among them.
TEST(MotionDebugKeys, FPausesAndGResumesEveryRegisteredMotion) {
  // Declared first so that the runtime is there before the entities are created.
  motion_test::Clock clock;
  auto* barrier = engine::Entity::Create("Barrier")->Add<ObjectRotate>();
  barrier->RoatateAngle = 90;
  barrier->RotateTime = 2;
  ObjectSwing* swing = engine::Entity::Create("Pendulum")->Add<ObjectSwing>();
  swing->SwingAngle = 40;
  swing->SwingPeriod = 2;
  clock.To(0.3);
  // The key is held for exactly one frame and then released. The baselines are read after that
  // frame, so any movement within it does not count as moving while paused.
  engine::Input::SetKey("f", true);
  clock.For(motion_test::kStep);
  engine::Input::SetKey("f", false);
  const float paused = swing->Rotate, turned = barrier->Rotate;
  clock.For(0.5);
  EXPECT_EQ(swing->Rotate, paused);
  EXPECT_EQ(barrier->Rotate, turned);
  // The key reader is itself paused by now, so this relies on it still polling input while its
  // rotation stands still.
  engine::Input::SetKey("g", true);
  clock.For(motion_test::kStep);
  engine::Input::SetKey("g", false);
  clock.For(0.3);
  // Greater, not just different: both have run for only about 0.6 s against settings of 2, so they
  // are expected to be still on the way up.
  EXPECT_GT(swing->Rotate, paused);
  EXPECT_GT(barrier->Rotate, turned);
}

}  // namespace
