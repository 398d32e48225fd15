// The stoppable scroll view: coasting after a drag ends within its real-time budget (also with
// the game paused or slowed), the stop callback runs once per drag, and a new drag moves again.
// The list culling shows only what lies inside its window.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "panels/ScrollCanStop.h"
#include "panels/ScrollManager.h"

namespace {

using engine::ui::UiTransform;

class ScrollCanStopTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::LogCapture log;
  ScrollCanStop* view = nullptr;
  UiTransform* content = nullptr;
  int stops = 0;
  engine::Entity* stoppedWith = nullptr;

  void SetUp() override {
    log.SetQuiet(true);
    engine::ui::Install(rt);
    engine::Entity* root = engine::Entity::CreateWith<UiTransform>("Scroll");
    root->transformAs<UiTransform>().SetSizeDelta({1000, 600});
    engine::Entity* c = engine::Entity::CreateWith<UiTransform>("Content", &root->transform());
    content = &c->transformAs<UiTransform>();
    content->SetSizeDelta({20000, 600});
    view = root->Add<ScrollCanStop>();
    view->SetContent(content);
    view->SetVertical(false);
    view->SetMovement(engine::ui::ScrollView::Movement::Unrestricted);
    view->stopScrollCallback = [this](engine::Entity* e) {
      ++stops;
      stoppedWith = e;
    };
    rt.StepFrames(2);
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  // A drag released with the content flying at `speed` px/s.
  void Release(float speed) {
    engine::ui::PointerData data;
    view->OnEndDrag(data);
    view->SetVelocity({speed, 0});
  }
  float X() const { return content->anchoredPosition().x; }
};

TEST_F(ScrollCanStopTest, CoastingStopsWithinItsRealTimeAtAnyTimeScale) {
  for (float scale : {1.0f, 0.2f, 0.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    stops = 0;
    Release(-4000);
    // 0.8 s of real time at 60 frames a second coasts 48 frames; the next refused move calls back.
    rt.StepFrames(47);
    const float atBudget = X();
    EXPECT_EQ(stops, 0) << "still within the coasting time";
    rt.StepFrames(3);
    const float stopped = X();
    rt.StepFrames(60);
    EXPECT_EQ(X(), stopped) << "no move once the time is spent";
    EXPECT_NE(atBudget, 0.0f);
    EXPECT_EQ(stops, 1) << "the callback runs once";
    EXPECT_EQ(stoppedWith, &view->entity());
  }
}

TEST_F(ScrollCanStopTest, AReleaseWithoutMovementCallsBackAtTheFirstRefusedMoveOnly) {
  Release(0);
  rt.StepFrames(5);
  EXPECT_EQ(stops, 0) << "nothing asks to move";
  // The first move request that does not change the position is refused and calls back.
  view->SetContentAnchoredPosition({0, 0});
  EXPECT_EQ(stops, 1);
  view->SetContentAnchoredPosition({-3, 0});
  EXPECT_EQ(X(), 0.0f) << "coasting stays refused until the next drag";
  EXPECT_EQ(stops, 1);
}

TEST_F(ScrollCanStopTest, ANewDragMovesAgainAtOnce) {
  Release(-4000);
  rt.StepFrames(70);
  ASSERT_EQ(stops, 1);
  const float stopped = X();
  engine::ui::PointerData data;
  view->OnDrag(data);
  view->SetContentAnchoredPosition({stopped - 100, 0});
  EXPECT_FLOAT_EQ(X(), stopped - 100);
  // Positions equal to one decimal count as no move.
  view->SetContentAnchoredPosition({stopped - 100.04f, 0});
  EXPECT_FLOAT_EQ(X(), stopped - 100) << "a move below a tenth is refused";
}

TEST(ScrollManager, ShowsOnlyTheItemsInsideItsWindow) {
  engine::Runtime rt;
  engine::LogCapture log;
  log.SetQuiet(true);
  auto* manager = engine::Entity::Create("List")->Add<ScrollManager>();
  manager->scroRect_MinHight = 100;
  manager->scroRect_MaxHight = 300;
  manager->scroRect_MinLength = 50;
  manager->scroRect_MaxLength = 500;
  struct Case {
    engine::Vector3 at;
    bool shownByY, shownByX;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, true, true},    {{0, -100, 0}, true, true}, {{0, -101, 0}, false, true}, {{0, 300, 0}, true, true},
      {{0, 301, 0}, false, true}, {{-51, 0, 0}, true, false}, {{500, 0, 0}, true, true},   {{501, 0, 0}, true, false},
  };
  for (const Case& c : cases) {
    engine::Entity* item = engine::Entity::Create("Item");
    item->transform().SetPosition(c.at);
    for (bool byX : {false, true}) {
      manager->IsX = byX;
      manager->CheckPos(item->transform());
      EXPECT_EQ(item->activeSelf(), byX ? c.shownByX : c.shownByY)
          << "at " << c.at.x << ", " << c.at.y << (byX ? " by x" : " by y");
    }
  }
}

}  // namespace
