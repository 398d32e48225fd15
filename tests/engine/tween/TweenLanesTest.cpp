// Plain running tweens are updated from the runner's flat lanes; a tween with an update callback
// never is. Each case runs a plain tween beside its twin with a callback and the same settings,
// on a second target, and the two must give the same values bit for bit, frame by frame, through
// loops, ends and control calls.
#include <functional>
#include <stdexcept>

#include "TweenFixture.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"
#include "tests/ExpectFaults.h"

using engine::Color;
using engine::Easing;
using engine::Entity;
using engine::LoopType;
using engine::Quaternion;
using engine::Tween;
using engine::Vector2;
using engine::Vector3;
namespace tween = engine::tween;
using engine::tween::detail::TweenCore;

namespace {

struct Values {
  float f = 0;
  Vector2 v2{0, 0};
  Vector3 v3{0, 0, 0};
  Color c{0, 0, 0, 0};
};

// One side: an entity under a turned, scaled parent (so world moves and turns differ from local
// ones) and plain values.
struct Side {
  Entity* parent = nullptr;
  Entity* e = nullptr;
  Values v;
  Tween t;
};

using Make = std::function<Tween(Entity&, Values&)>;

struct Kind {
  const char* name;
  Make make;
};

const Kind kKinds[] = {
    {"local move", [](Entity& e, Values&) { return tween::MoveLocal(e.transform(), Vector3(1, -2, 3), 0.7f); }},
    {"world move", [](Entity& e, Values&) { return tween::Move(e.transform(), Vector3(4, 0, -1), 0.9f); }},
    {"scale", [](Entity& e, Values&) { return tween::Scale(e.transform(), Vector3(2, 0.5f, 3), 0.6f); }},
    {"local turn", [](Entity& e, Values&) { return tween::RotateLocal(e.transform(), Vector3(10, 120, -30), 0.8f); }},
    {"world turn by angles",
     [](Entity& e, Values&) {
       return tween::Rotate(e.transform(), Vector3(0, 400, 20), 0.8f, tween::RotateMode::Euler);
     }},
    {"turn to a rotation",
     [](Entity& e, Values&) {
       return tween::RotateLocalTo(e.transform(), Quaternion(0.5f, 0.5f, -0.5f, 0.5f), 0.75f);
     }},
    {"float",
     [](Entity& e, Values& v) {
       return tween::To(
           &e, [&v] { return v.f; }, [&v](const float& x) { v.f = x; }, 10.0f, 0.5f);
     }},
    {"vector2",
     [](Entity& e, Values& v) {
       return tween::To(
           &e, [&v] { return v.v2; }, [&v](const Vector2& x) { v.v2 = x; }, Vector2(3, -4), 0.65f);
     }},
    {"vector3",
     [](Entity& e, Values& v) {
       return tween::To(
           &e, [&v] { return v.v3; }, [&v](const Vector3& x) { v.v3 = x; }, Vector3(3, -4, 5), 0.55f);
     }},
    {"colour",
     [](Entity& e, Values& v) {
       return tween::To(
           &e, [&v] { return v.c; }, [&v](const Color& x) { v.c = x; }, Color(1, 0.5f, 0.25f, 1), 0.45f);
     }},
    {"alpha",
     [](Entity& e, Values& v) {
       return tween::Fade(
           &e, [&v] { return v.c; }, [&v](const Color& x) { v.c = x; }, 0.75f, 0.4f);
     }},
};

struct Setting {
  const char* name;
  std::function<void(Tween&)> apply;
};

const Setting kSettings[] = {
    {"default ease, once", [](Tween&) {}},
    {"endless yoyo", [](Tween& t) { t.Loop(-1, LoopType::Yoyo); }},
    {"three restarts, in-out sine", [](Tween& t) { t.Loop(3, LoopType::Restart).Ease(Easing::InOutSine); }},
    {"incremental, out-back overshoot 3",
     [](Tween& t) { t.Loop(4, LoopType::Incremental).Ease(Easing::OutBack, 3.0f); }},
    {"yoyo, out-elastic, own time scale",
     [](Tween& t) { t.Loop(5, LoopType::Yoyo).Ease(Easing::OutElastic).TimeScale(1.7f); }},
    {"real time, delayed, out-bounce",
     [](Tween& t) { t.Loop(-1, LoopType::Restart).Ease(Easing::OutBounce).RealTime().Delay(0.3f); }},
    {"kept when done", [](Tween& t) { t.Loop(2, LoopType::Yoyo).KeepWhenDone(); }},
};

using TweenLanes = TweenFixture;

bool SameValues(const Side& a, const Side& b) {
  const engine::Transform& ta = a.e->transform();
  const engine::Transform& tb = b.e->transform();
  return ta.localPosition() == tb.localPosition() && ta.localRotation() == tb.localRotation() &&
         ta.localScale() == tb.localScale() && a.v.f == b.v.f && a.v.v2 == b.v.v2 && a.v.v3 == b.v.v3 && a.v.c == b.v.c;
}

bool InLane(const Tween& t) {
  const TweenCore* c = TweenCore::Peek(t);
  return c && c->inLane;
}

TEST_F(TweenLanes, PlainTweensGiveTheValuesOfTheirTwinsWithCallbacks) {
  const float deltas[] = {1 / 60.0f, 1 / 30.0f, 0.013f, 1 / 60.0f, 0.05f};
  engine::Time::SetTimeScale(0.8f);
  for (const Kind& kind : kKinds)
    for (const Setting& setting : kSettings) {
      SCOPED_TRACE(std::string(kind.name) + ", " + setting.name);
      Side plain, twin;
      for (Side* s : {&plain, &twin}) {
        s->parent = Entity::Create("parent");
        s->parent->transform().SetLocalPosition(Vector3(1, 2, 3));
        s->parent->transform().SetLocalRotation(glm::normalize(Quaternion(0.9f, 0.1f, 0.3f, 0.2f)));
        s->parent->transform().SetLocalScale(Vector3(2, 2, 0.5f));
        s->e = Entity::Create("e");
        s->e->transform().SetParent(&s->parent->transform(), false);
        s->e->transform().SetLocalRotation(glm::normalize(Quaternion(0.8f, 0.2f, 0.1f, 0.4f)));
        s->t = kind.make(*s->e, s->v);
        setting.apply(s->t);
      }
      int twinUpdates = 0;
      twin.t.WhenUpdated([&] { ++twinUpdates; });
      bool plainInLane = false;
      for (int frame = 0; frame < 240; ++frame) {
        // The same control on both, at the same frames.
        if (frame == 60) {
          plain.t.TimeScale(0.6f);
          twin.t.TimeScale(0.6f);
        }
        if (frame == 90) {
          plain.t.Pause();
          twin.t.Pause();
        }
        if (frame == 100) {
          plain.t.Play();
          twin.t.Play();
        }
        if (frame == 130) {
          plain.t.Goto(0.2f, true);
          twin.t.Goto(0.2f, true);
        }
        if (frame == 150) {
          plain.t.PlayBackward();
          twin.t.PlayBackward();
        }
        if (frame == 170) {
          plain.t.PlayForward();
          twin.t.PlayForward();
        }
        rt.Step(deltas[frame % 5]);
        plainInLane = plainInLane || InLane(plain.t);
        EXPECT_FALSE(InLane(twin.t));
        ASSERT_TRUE(SameValues(plain, twin)) << "frame " << frame;
        ASSERT_EQ(plain.t.IsActive(), twin.t.IsActive()) << "frame " << frame;
        EXPECT_EQ(plain.t.Position(), twin.t.Position()) << "frame " << frame;
        EXPECT_EQ(plain.t.LoopsDone(), twin.t.LoopsDone()) << "frame " << frame;
        EXPECT_EQ(plain.t.IsPlaying(), twin.t.IsPlaying()) << "frame " << frame;
      }
      EXPECT_TRUE(plainInLane);
      EXPECT_GT(twinUpdates, 0);
      plain.t.Kill();
      twin.t.Kill();
      for (Side* s : {&plain, &twin}) engine::DestroyNow(s->parent);
    }
}

// A callback added to a tween running in a lane fires from its next update on; a kill from the
// handle fires the kill callback once and the value stays where the last update left it.
TEST_F(TweenLanes, ATweenInALaneTakesCallbacksAndKillsFromItsHandle) {
  Tween t = Linear(10, 1);
  rt.StepFrames(10, 0.05f);
  ASSERT_TRUE(InLane(t));
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  int updates = 0;
  t.WhenUpdated([&] { ++updates; });
  EXPECT_FALSE(InLane(t));
  rt.Step(0.05f);
  EXPECT_EQ(updates, 1);
  EXPECT_NEAR(value, 5.5f, 1e-4f);

  Tween plain = tween::To(
                    owner, [this] { return value; }, [this](const float& v) { value = v; }, 0.0f, 2)
                    .Ease(Easing::Linear);
  t.Kill();
  rt.StepFrames(5, 0.1f);
  ASSERT_TRUE(InLane(plain));
  const float before = value;
  int kills = 0;
  plain.WhenKilled([&] { ++kills; });
  plain.Kill();
  rt.Step(0.1f);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(value, before);
  EXPECT_FALSE(plain.IsActive());
}

// Owners destroyed between frames and in the middle of a walk: the lane never writes to their
// transforms again (the sanitizer build sees any write), the other tweens go on.
TEST_F(TweenLanes, TweensInLanesDieWithTheirOwners) {
  std::vector<Entity*> entities;
  std::vector<Tween> tweens;
  for (int i = 0; i < 30; ++i) {
    entities.push_back(Entity::Create("e"));
    tweens.push_back(tween::MoveLocal(entities.back()->transform(), Vector3(1, 0, 0), 1).Loop(-1, LoopType::Yoyo));
  }
  rt.StepFrames(5, 0.05f);
  for (const Tween& t : tweens) ASSERT_TRUE(InLane(t));
  for (int i = 0; i < 30; i += 3) engine::DestroyNow(entities[i]);
  rt.Step(0.05f);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(tweens[i].IsActive(), i % 3 != 0) << i;

  // A tween ahead of them in the walk destroys every other one's owner on its update.
  Tween killer = Linear(1, 10);
  killer.WhenUpdated([&] {
    for (int i = 1; i < 30; i += 3) engine::DestroyNow(entities[i]);
    killer.Kill();
  });
  // It is queued last, so it runs after them: one frame with every survivor moved, then the next
  // walk meets the owners gone.
  rt.Step(0.05f);
  rt.Step(0.05f);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(tweens[i].IsActive(), i % 3 == 2) << i;
  const float x = entities[2]->transform().localPosition().x;
  rt.Step(0.05f);
  EXPECT_NE(entities[2]->transform().localPosition().x, x);
  EXPECT_EQ(tween::CountActive(), 10);
}

TEST_F(TweenLanes, ASetterThrowingInALaneKillsOnlyThatTween) {
  const ExpectFaults declared{"Exception in a tween, which is killed: setter broke"};
  engine::LogCapture capture;
  float other = 0;
  int calls = 0;
  Tween bad = tween::To(
      owner, [] { return 0.0f; },
      [&](const float&) {
        if (++calls > 5) throw std::runtime_error("setter broke");
      },
      1.0f, 1);
  Tween good = tween::To(
      owner, [&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 2);
  rt.StepFrames(5, 0.05f);
  ASSERT_TRUE(InLane(bad));
  rt.Step(0.05f);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsActive());
  EXPECT_TRUE(capture.ContainsError("Exception in a tween, which is killed: setter broke"));
  const float before = other;
  rt.Step(0.05f);
  EXPECT_GT(other, before);
}

}  // namespace
