// The small components scenes carry: timed removal and renaming, the frame-rate text, the kept
// object and the click probe.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "foundation/DebugText.h"
#include "foundation/DeepLink.h"
#include "foundation/DestroySelf.h"
#include "foundation/EventTriggerListener.h"
#include "foundation/ShowFPS.h"
#include "foundation/WaitSomeTimeChangeSelfName.h"

namespace {

TEST(SceneUtilities, DestroySelfRemovesItsObjectAfterThreeSecondsOfGameTime) {
  // The steps are divided by the scale to turn game time into real time. At 0.5, 5.8 real seconds
  // make 2.9 game seconds, and 0.4 more bring the total to 3.1, just past the limit.
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    engine::Runtime rt;
    engine::Time::SetTimeScale(scale);
    // A Ref rather than a plain pointer, because the entity is gone by the last check and Get()
    // must then give null.
    const engine::Ref<engine::Entity> e = engine::Entity::Create("Spark");
    e->Add<DestroySelf>();
    rt.StepSeconds(2.9 / scale);
    EXPECT_NE(e.Get(), nullptr) << "still there just before";
    rt.StepSeconds(0.2 / scale);
    EXPECT_EQ(e.Get(), nullptr);
  }
}

TEST(SceneUtilities, WaitSomeTimeChangeSelfNameRenamesAndHidesItsObjectAfterItsTime) {
  for (float wait : {1.0f, 2.5f}) {
    SCOPED_TRACE(wait);
    engine::Runtime rt;
    engine::Entity* e = engine::Entity::Create("Slot7");
    // The wait is set before the first step, so the component doesn't run a frame with another
    // value.
    e->Add<WaitSomeTimeChangeSelfName>()->time = wait;
    rt.StepSeconds(wait - 0.1);
    EXPECT_EQ(e->name(), "Slot7");
    EXPECT_TRUE(e->activeSelf());
    rt.StepSeconds(0.2);
    EXPECT_EQ(e->name(), "0");
    EXPECT_FALSE(e->activeSelf());
  }
}

TEST(SceneUtilities, ShowFPSCountsFramesOverItsIntervalOfRealTime) {
  struct Case {
    float interval;
    float frame;  // real seconds a frame
    int framesBetweenUpdates;
  };
  // The frame counts are the interval divided by the frame time, rounded up. For 0.04 s at 60
  // frames a second, two frames give 0.033 s, which is too short, and the third reaches 0.05 s.
  for (const Case& c : {Case{0.01f, 1.0f / 60, 1}, Case{0.04f, 1.0f / 60, 3}, Case{0.01f, 1.0f / 30, 1}}) {
    SCOPED_TRACE(c.interval);
    engine::Runtime rt;
    engine::Entity* e = engine::Entity::Create("FPS");
    auto* text = e->Add<engine::ui::Text>();
    auto* fps = e->Add<ShowFPS>();
    fps->m_UpdateShowDeltaTime = c.interval;
    fps->text = text;
    EXPECT_EQ(engine::Time::targetFrameRate(), ShowFPS::kTargetFrameRate);
    rt.StepFrames(1, c.frame);
    int updates = 0;
    // Twelve whole periods are run, so the expected count is 12 wherever in a period the first
    // frame ended.
    for (int frame = 0; frame < 12 * c.framesBetweenUpdates; ++frame) {
      rt.Step(c.frame);
      // A frame count of zero after a step marks an update, as the count starts again there.
      if (fps->m_FrameUpdate == 0) ++updates;
    }
    EXPECT_EQ(updates, 12);
    EXPECT_NEAR(fps->m_FPS, 1.0f / c.frame, 0.5f);
    EXPECT_EQ(text->text(), ShowFPS::Caption(fps->m_FPS));
  }
  EXPECT_EQ(ShowFPS::Caption(60), "FPS: 60");
  EXPECT_EQ(ShowFPS::Caption(59.5f), "FPS: 59.5");
}

TEST(SceneUtilities, DeepLinkKeepsItsObjectAcrossScenesAndASecondOneRemovesItself) {
  engine::Runtime rt;
  engine::Entity* first = engine::Entity::Create("DeepLink");
  first->Add<DeepLink>();
  EXPECT_TRUE(first->scene()->isPersistent());
  engine::Entity* second = engine::Entity::Create("DeepLink");
  second->Add<DeepLink>();
  rt.StepFrames(1);
  // The component alone is removed: the second entity still exists and can be asked for its scene.
  EXPECT_EQ(second->Get<DeepLink>(), nullptr);
  EXPECT_FALSE(second->scene()->isPersistent());
  EXPECT_NE(first->Get<DeepLink>(), nullptr);
}

TEST(SceneUtilities, DebugTextLogsAClickOnItsObject) {
  engine::Runtime rt;
  engine::Entity* e = engine::Entity::Create("Probe");
  e->Add<DebugText>();
  rt.StepFrames(1);
  engine::LogCapture log;
  log.SetQuiet(true);
  auto* listener = e->Get<EventTriggerListener>();
  // The test adds no listener itself, so DebugText has to supply it. Both checks are fatal because
  // the call below goes through the pointer and the stored function.
  ASSERT_NE(listener, nullptr);
  ASSERT_TRUE(listener->onClick);
  listener->onClick(e);
  EXPECT_TRUE(log.ContainsError(DebugText::kClickLine));
}

}  // namespace
