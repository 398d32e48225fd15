#include "engine/tween/TweenWait.h"

#include "engine/core/Component.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Routine;
using engine::TweenWait;

struct Host : engine::Component {};

// A routine awaiting a tween resumes in the first routine pass after the tween ends, however it
// ends (a tween finishing in a frame's tween pass is seen in the next frame's), and at once when
// it has already ended.
TEST_F(TweenFixture, ARoutineAwaitingATweenResumesWhenItEnds) {
  struct Case {
    const char* name;
    std::function<void(engine::Tween&)> setUp;  // before the wait starts
    std::function<void(engine::Tween&)> at10;   // just before frame 10 is stepped
    int resumedAt;                              // frame; -1 never (within 120 frames)
    bool destroyOwner = false;                  // at frame 10
  };
  const Case cases[] = {
      {"completes after 0.5 s", nullptr, nullptr, 31},
      {"kept when done", [](engine::Tween& t) { t.KeepWhenDone(); }, nullptr, 31},
      {"killed before frame 10", nullptr, [](engine::Tween& t) { t.Kill(); }, 10},
      {"completed by hand before frame 10", nullptr, [](engine::Tween& t) { t.Complete(); }, 10},
      {"endless loop", [](engine::Tween& t) { t.Loop(-1); }, nullptr, -1},
      {"owner destroyed in frame 10 (at its end)", nullptr, nullptr, 11, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner = engine::Entity::Create("owner");
    value = 0;
    engine::Entity* hostEntity = engine::Entity::Create("host");
    auto* host = hostEntity->Add<Host>();
    engine::Tween t = Linear(1, 0.5f);
    if (c.setUp) c.setUp(t);
    int frame = 0, resumed = -1;
    host->StartRoutine([&]() -> Routine {
      co_await TweenWait::For(t);
      resumed = frame;
    });
    for (frame = 1; frame <= 120 && resumed < 0; ++frame) {
      if (frame == 10 && c.at10) c.at10(t);
      if (frame == 10 && c.destroyOwner) engine::Destroy(owner);
      rt.Step(1.0f / 60);
    }
    EXPECT_EQ(resumed, c.resumedAt);
    engine::DestroyNow(hostEntity);
    if (!c.destroyOwner) engine::DestroyNow(owner);
  }
}

TEST_F(TweenFixture, AwaitingATweenThatIsAlreadyGoneDoesNotWait) {
  auto* host = engine::Entity::Create("host")->Add<Host>();
  bool after = false;
  engine::Tween gone;  // an empty handle
  host->StartRoutine([&]() -> Routine {
    co_await TweenWait::For(gone);
    after = true;
  });
  EXPECT_TRUE(after);
}

}  // namespace
