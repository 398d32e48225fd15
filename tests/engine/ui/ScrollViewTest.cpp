/*
 * Drives a scroll view with simulated drags and follows the content through dragging, coasting,
 * springing back and stopping. Make builds the view and its list, Flick and Drag feed the pointer,
 * and the tests read the content's anchored y, which is 0 at the top and 1400 at the far end. Two
 * subclasses override the position setter: one records the moves, the other refuses them after a
 * time limit. They depend on the base class sending its moves through that setter. With frames of
 * 1/60 second, 60 steps stand for one second of coasting.
 */
#include <cmath>
#include <cstdio>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"

namespace uitest {
namespace {

// Records every move it is asked for.
class CountingScroll : public ScrollView {
 public:
  int calls = 0;
  // Where the content really ended up after the base call, which need not be the point that was
  // asked for.
  Vector2 lastApplied{0, 0};
  void SetContentAnchoredPosition(const Vector2& p) override {
    ++calls;
    ScrollView::SetContentAnchoredPosition(p);
    lastApplied = content()->anchoredPosition();
  }
};

// Cuts coasting short after a time of real time, or when the content stops visibly moving,
// and reports it once (a carousel snaps then).
class StoppingScroll : public ScrollView {
 public:
  // Seconds of unscaled time that the content may keep moving after a release.
  float maxTime = 0.3f;
  // Time spent on accepted moves, not a distance. Once it reaches maxTime, the setter refuses
  // further moves until a drag resets it.
  float scrolled = 0;
  // Set by a release and cleared by the first refused move, so one release reports at most one
  // stop.
  bool armed = false;
  int stops = 0;
  Vector2 last{0, 0};

  // The reset comes after the base call, so time counted while the finger drags is dropped and
  // does not shorten the coasting.
  void OnDrag(PointerData& d) override {
    ScrollView::OnDrag(d);
    scrolled = 0;
    last = {0, 0};
  }
  void OnEndDrag(PointerData& d) override {
    ScrollView::OnEndDrag(d);
    scrolled = 0;
    armed = true;
    last = {0, 0};
  }
  // The late step runs in the update instead.
  void LateStep() override {}
  // Runs the base step from here, while the empty LateStep above keeps it from running a second
  // time in the same frame.
  void Update() override { ScrollView::LateStep(); }
  // Accepts a move while time is left and the position differs from the last one by a visible
  // amount. Otherwise it leaves the content alone, counts the stop if one is due and uses up the
  // remaining time.
  void SetContentAnchoredPosition(const Vector2& p) override {
    if (scrolled < maxTime && Rounded(p) != Rounded(last)) {
      ScrollView::SetContentAnchoredPosition(p);
      // Unscaled time keeps the limit working at a time scale of 0, where scaled time would never
      // add up.
      scrolled += engine::Time::unscaledDelta();
      last = p;
      return;
    }
    if (armed) {
      armed = false;
      ++stops;
    }
    // Closes the setter even when the stop came from too small a step, so later moves are refused
    // as well.
    scrolled = maxTime;
  }

 private:
  // Compares at one decimal, so 100.01 and 100.04 count as the same place.
  static std::string Rounded(const Vector2& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f", v.x, v.y);
    return buf;
  }
};

// A 600x600 view in the middle of the screen over a 2000 high list anchored at its top.
class Scroll : public UiFixture {
 protected:
  template <class T = ScrollView>
  T* Make() {
    view = Rect("view", {540, 960}, {600, 600});
    T* s = view->Add<T>();
    Entity* c = Rect("content", view, {540, 960}, {600, 2000}, false);
    content = &c->transformAs<UiTransform>();
    // Anchored along the view's top edge with the pivot at its own top, the content has an
    // anchored y equal to the distance scrolled. The far end is 2000 - 600 = 1400.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The width delta has to go back to 0 now that the anchors span the view; the 600 given at
    // creation would be added to the view's own 600.
    content->SetSizeDelta({0, 2000});
    content->SetAnchoredPosition({0, 0});
    s->SetContent(content);
    s->SetHorizontal(false);
    Frame();
    return s;
  }
  float Y() const { return content->anchoredPosition().y; }
  // Presses, moves `pixels` up in `frames` equal steps and releases.
  void Flick(float fromY, float pixels, int frames) { Drag({540, fromY}, {540, fromY + pixels}, frames); }

  Entity* view = nullptr;
  UiTransform* content = nullptr;
};

TEST_F(Scroll, CoastsAfterADragAndSettles) {
  ScrollView* s = Make();
  Flick(900, 200, 5);
  const float released = Y();
  EXPECT_GT(released, 100.0f);
  EXPECT_GT(s->velocity().y, 500.0f);
  Frame();
  EXPECT_GT(Y(), released) << "keeps going after the finger lifts";
  // Each second keeps 0.135 of the speed.
  const float v0 = s->velocity().y;
  // Sixty frames are one second, so the ratio below is the deceleration rate itself.
  rt.StepFrames(60);
  EXPECT_NEAR(s->velocity().y / v0, 0.135f, 0.01f);
  rt.StepFrames(600);
  // Decay alone would only come close to zero. The speed must be set to exactly zero, or the
  // content would creep on.
  EXPECT_EQ(s->velocity().y, 0.0f);
  const float rest = Y();
  rt.StepFrames(10);
  EXPECT_EQ(Y(), rest);
  // Resting short of 1400 shows that the slowing stopped the list and not its far edge.
  EXPECT_LT(rest, 1400.0f);
}

TEST_F(Scroll, ElasticPullSpringsBackToTheEdge) {
  ScrollView* s = Make();
  EXPECT_FLOAT_EQ(s->elasticity(), 0.1f);
  EXPECT_FLOAT_EQ(s->decelerationRate(), 0.135f);
  // Pull the top of the list down by 300 px: it follows less than the finger.
  Drag({540, 1100}, {540, 800}, 6, false);
  // The finger went down 300 px and is still pressed. The content has passed its top edge, but
  // resistance keeps it well short of the full distance.
  EXPECT_LT(Y(), -20.0f);
  EXPECT_GT(Y(), -290.0f);
  Up({540, 800});
  Frame();
  rt.StepFrames(90);
  EXPECT_NEAR(Y(), 0.0f, 0.01f);
  EXPECT_EQ(s->velocity(), Vector2(0, 0));
}

TEST_F(Scroll, ClampedNeverPassesTheEdge) {
  ScrollView* s = Make();
  s->SetMovement(ScrollView::Movement::Clamped);
  Drag({540, 1100}, {540, 800}, 6);
  EXPECT_NEAR(Y(), 0.0f, 0.01f);
  // A fast flick, 500 px in three frames, has enough speed to reach the far end, where clamping
  // must hold it exactly.
  Flick(700, 500, 3);
  rt.StepFrames(600);
  EXPECT_NEAR(Y(), 1400.0f, 0.01f) << "the far end: 2000 - 600";
  EXPECT_NEAR(s->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(Scroll, EveryMoveGoesThroughTheSetter) {
  CountingScroll* s = Make<CountingScroll>();
  int moves = 0;
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 0) Down({540, 900});
    // Six moves of 40 px end at 1140, the same point where the release comes, so the release adds
    // no distance.
    if (frame > 0 && frame <= 6) MoveTo({540, 900 + 40.0f * frame});
    if (frame == 7) Up({540, 1140});
    const float before = Y();
    const int callsBefore = s->calls;
    Frame();
    // Only frames that moved the content are checked. The setter must have run in that frame, and
    // nothing may have changed the position after it.
    if (Y() != before) {
      ++moves;
      EXPECT_GT(s->calls, callsBefore) << "frame " << frame;
      EXPECT_EQ(content->anchoredPosition(), s->lastApplied) << "frame " << frame;
    }
  }
  // At most six frames are dragged, so more than 20 moves means that coasting frames were checked
  // too.
  EXPECT_GT(moves, 20) << "drag and coasting frames";
}

TEST_F(Scroll, CoastsOnRealTimeWhileTheGameIsPaused) {
  ScrollView* s = Make();
  engine::Time::SetTimeScale(0);
  Flick(900, 200, 5);
  const float released = Y();
  rt.StepFrames(30);
  EXPECT_GT(Y(), released + 50.0f);
  // The time scale is static state outside the fixture, so the test puts it back.
  engine::Time::SetTimeScale(1);
  // Stop movement halts the coasting at once.
  s->StopMovement();
  const float stopped = Y();
  rt.StepFrames(10);
  EXPECT_EQ(Y(), stopped);
  EXPECT_EQ(s->velocity(), Vector2(0, 0));
}

TEST_F(Scroll, PressingStopsCoasting) {
  ScrollView* s = Make();
  Flick(900, 200, 5);
  rt.StepFrames(5);
  // Without speed at this point the checks below would pass without proving anything.
  ASSERT_GT(s->velocity().y, 0.0f);
  // The press falls inside the view, which spans y 660 to 1260, and is held without moving.
  Down({540, 700});
  Frame();
  EXPECT_EQ(s->velocity(), Vector2(0, 0));
  const float held = Y();
  rt.StepFrames(10);
  EXPECT_EQ(Y(), held);
}

TEST_F(Scroll, OverriddenStepsCutCoastingShortOnce) {
  StoppingScroll* s = Make<StoppingScroll>();
  engine::Time::SetTimeScale(0);
  Flick(900, 200, 5);
  rt.StepFrames(18);  // 0.3 s of real time
  const float halted = Y();
  rt.StepFrames(60);
  EXPECT_EQ(Y(), halted);
  // Refusing a move leaves the base class's velocity alone, so it goes on decaying while the
  // content stands still.
  EXPECT_GT(s->velocity().y, 0.0f) << "the base would still be coasting";
  EXPECT_EQ(s->stops, 1);
  // A new drag moves again.
  Flick(900, 100, 4);
  EXPECT_GT(Y(), halted + 50.0f);
  engine::Time::SetTimeScale(1);
}

TEST_F(Scroll, NormalizedPositionValueChangedAndScrollbar) {
  ScrollView* s = Make();
  Entity* barEntity = Rect("bar", canvasEntity, {900, 960}, {40, 600});
  Scrollbar* bar = barEntity->Add<Scrollbar>();
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  Entity* handle = Rect("handle", barEntity, {900, 960}, {0, 0});
  bar->SetHandleRect(&handle->transformAs<UiTransform>());
  s->SetVerticalScrollbar(bar);
  std::vector<float> barValues;
  bar->onValueChanged().Add([&](float v) { barValues.push_back(v); });
  std::vector<Vector2> values;
  s->onValueChanged().Add([&](Vector2 v) { values.push_back(v); });
  Frame();
  EXPECT_FLOAT_EQ(s->verticalNormalizedPosition(), 1.0f) << "the top";
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  // The handle shows the visible share of the content: 600 / 2000 = 0.3.
  EXPECT_NEAR(bar->size(), 0.3f, 1e-4f);

  // 1 is the top and 0 the bottom, so 0.5 is half of the 1400 range, 700. The content moves at
  // once, but the listeners are checked only after a frame.
  s->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Y(), 700.0f);
  Frame();
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back().y, 0.5f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  ASSERT_FALSE(barValues.empty());
  EXPECT_FLOAT_EQ(barValues.back(), 0.5f);

  // The bar moves the content.
  bar->SetValue(0);
  EXPECT_FLOAT_EQ(Y(), 1400.0f);
  // Counted after the bar has moved the content but before a frame runs, so three frames may add
  // just one event.
  const size_t before = values.size();
  rt.StepFrames(3);
  EXPECT_EQ(values.size(), before + 1) << "once per change, in the late step";
}

}  // namespace
}  // namespace uitest
