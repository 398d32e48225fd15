/*
 * Drives a simulated pointer over UI entities and checks which handlers are called, in what order
 * and with what data. A press goes from the topmost graphic under the pointer up to the nearest
 * enabled handler, which later gets the up, and the click too if the release is still over it.
 * Drags and selection have receivers of their own. Recorders append "name:event" to a log owned by
 * the test, so one comparison covers both receivers and order. Pointer changes take effect when a
 * frame is stepped.
 */
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "tests/ExpectFaults.h"

namespace uitest {
namespace {

using Routing = UiFixture;
using Log = std::vector<std::string>;

TEST_F(Routing, TapOnAButtonsLabelClicksTheButton) {
  Entity* button = Rect("button", {540, 960}, {300, 120});
  Button* b = button->Add<Button>();
  Entity* label = Entity::CreateWith<UiTransform>("label", &button->transform());
  label->transformAs<UiTransform>().SetSizeDelta({280, 100});
  label->Add<Text>()->SetText("OK");
  int clicks = 0;
  b->onClick().Add([&] { ++clicks; });
  // The hit must be the label, or the click below would not show that events climb to the parent.
  ASSERT_EQ(HitName({540, 960}), label);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Events().selected(), button) << "the pressed button becomes the selected entity";
  // A tap elsewhere clears the selection.
  Tap({100, 100});
  // No graphic lies at (100, 100), so the press has no receiver to select.
  EXPECT_EQ(Events().selected(), nullptr);
}

TEST_F(Routing, TapOrderAndReleaseElsewhere) {
  Log log;
  Entity* target = Rect("t", {540, 960}, {200, 200});
  target->Add<Recorder>(&log);
  Tap({540, 960});
  EXPECT_EQ(log, (Log{"t:enter", "t:down", "t:up", "t:click", "t:exit"}));

  // Released outside: up still goes to the pressed entity, no click.
  log.clear();
  Down({540, 960});
  Frame();
  Up({900, 1800});
  Frame();
  // The move and the release fall in one frame: the exit for the new position comes first, then
  // the up.
  EXPECT_EQ(log, (Log{"t:enter", "t:down", "t:exit", "t:up"}));
}

TEST_F(Routing, EventsBubbleToTheNearestHandlerOnly) {
  Log log;
  Entity* outer = Rect("outer", {540, 960}, {400, 400});
  outer->Add<Recorder>(&log);
  Entity* inner = Rect("inner", outer, {540, 960}, {200, 200});
  inner->Add<Recorder>(&log);
  // The leaf is on top but has no handler, so its events climb to inner.
  Rect("leaf", inner, {540, 960}, {100, 100});
  Down({540, 960});
  Up({540, 960});
  Frame();
  // Enter and exit reach every entity the pointer is over; down, up and click only the nearest.
  EXPECT_EQ(log,
            (Log{"inner:enter", "outer:enter", "inner:down", "inner:up", "inner:click", "inner:exit", "outer:exit"}));

  // A disabled handler does not count.
  log.clear();
  inner->Get<Recorder>()->SetEnabled(false);
  Tap({540, 960});
  EXPECT_EQ(log, (Log{"outer:enter", "outer:down", "outer:up", "outer:click", "outer:exit"}));
}

TEST_F(Routing, ClickNeedsTheReleaseOverTheSameReceiver) {
  Log log;
  Entity* a = Rect("a", {300, 960}, {200, 200});
  a->Add<Recorder>(&log);
  Entity* b = Rect("b", {800, 960}, {200, 200});
  b->Add<Recorder>(&log);
  // Short hop (under the drag threshold matters not: nothing handles drags here).
  Down({300, 960});
  Frame();
  Up({800, 960});
  Frame();
  // The pointer's new position is handled before its release, so b is entered before a gets its
  // up. The press belongs to a and the release is over b, so neither gets a click.
  EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));
}

TEST_F(Routing, DragStartsAfterTheThresholdWithDeltasAndDropBeforeEndDrag) {
  Log log;
  Entity* piece = Rect("piece", {300, 960}, {150, 150});
  DragRecorder* rec = piece->Add<DragRecorder>(&log);
  piece->Add<Recorder>(&log);
  Entity* slot = Rect("slot", {800, 960}, {200, 200});
  DropRecorder* drop = slot->Add<DropRecorder>(&log);
  // The picture that follows the finger: drawn on top but not hit-testable.
  Entity* picture = Rect("picture", {300, 960}, {150, 150});
  // Otherwise the picture, which follows the finger, would be the entity hit on release and the
  // slot would get no drop.
  picture->Get<Image>()->SetHitTestable(false);

  Down({300, 960});
  Frame();
  MoveTo({305, 960});
  Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "piece:begin"), 0) << "5 px is under the threshold";
  MoveTo({312, 960});
  Frame();
  // The pointer is now 12 px from the press, past the threshold.
  EXPECT_EQ(std::count(log.begin(), log.end(), "piece:begin"), 1);
  for (float x = 400; x <= 800; x += 100) {
    MoveTo({x, 960});
    picture->transform().SetPosition({x, 960, 0});
    Frame();
  }
  // Leaves only the events of the release for the comparison below.
  log.clear();
  Up({800, 960});
  Frame();
  // Same receiver for press and drag: up goes to it (no click: released elsewhere), then drop
  // to the entity under the finger, then end-drag to the dragged one.
  EXPECT_EQ(log, (Log{"piece:up", "slot:drop", "piece:end"}));
  EXPECT_EQ(drop->dragged, piece);
  // One delta for the frame the drag began in and one for each of the five moves after it. The
  // first is 312 - 305 = 7, counted from the previous pointer position and not from the press,
  // which would give 12. Then come 400 - 312 = 88 and four steps of 100; the release at the same
  // spot adds none.
  ASSERT_EQ(rec->deltas.size(), 6u);
  EXPECT_EQ(rec->deltas[0], Vector2(7, 0));
  EXPECT_EQ(rec->deltas[1], Vector2(88, 0));
  EXPECT_EQ(rec->deltas[5], Vector2(100, 0));
}

TEST_F(Routing, DragOnAButtonInAScrollViewScrollsAndDoesNotClick) {
  Entity* view = Rect("view", {540, 960}, {600, 600});
  auto* scroll = view->Add<ScrollView>();
  Entity* content = Rect("content", view, {540, 960}, {600, 2000}, false);
  auto& contentRect = content->transformAs<UiTransform>();
  // The content stretches to the view's width and hangs from its top edge, so a positive anchored
  // y means the list has moved up.
  contentRect.SetAnchors({0, 1}, {1, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetSizeDelta({0, 2000});
  contentRect.SetAnchoredPosition({0, 0});
  scroll->SetContent(&contentRect);
  scroll->SetHorizontal(false);
  Entity* button = Rect("button", content, {540, 1100}, {400, 150});
  int clicks = 0;
  button->Add<Button>()->onClick().Add([&] { ++clicks; });

  // A tap clicks.
  Tap({540, 1100});
  EXPECT_EQ(clicks, 1);
  // A drag starting on the button moves the list instead.
  Drag({540, 1100}, {540, 1300}, 8);
  // The button takes the press but has no use for a drag, so the drag goes to the scroll view
  // above it and the click is dropped.
  EXPECT_EQ(clicks, 1);
  // The finger rises 200 px; the bound asks for most of that travel without fixing the exact
  // offset.
  EXPECT_GT(contentRect.anchoredPosition().y, 150.0f);
}

TEST_F(Routing, EventTriggerRunsTheCallbacksSetForIt) {
  Entity* e = Rect("trigger", {540, 960}, {300, 300});
  auto* trigger = e->Add<EventTrigger>();
  Log log;
  trigger->SetCallback(EventTrigger::Event::Click, [&](PointerData&) { log.push_back("click"); });
  trigger->SetCallback(EventTrigger::Event::Drag, [&](PointerData& d) {
    if (d.delta.x > 0) log.push_back("drag right");
  });
  Tap({540, 960});
  // The trigger takes its own drag, so a release over it still clicks.
  Drag({500, 960}, {600, 960}, 2);
  Drag({600, 960}, {500, 960}, 2);
  // The tap gives the first click. The drag to the right moves in two steps of 50, giving two
  // entries and then a click. The drag back has negative deltas, which the callback ignores, so it
  // adds only its click.
  EXPECT_EQ(log, (Log{"click", "drag right", "drag right", "click", "click"}));
  EXPECT_TRUE(trigger->HasCallback(EventTrigger::Event::Click));
  trigger->ClearCallback(EventTrigger::Event::Click);
  Tap({540, 960});
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(Routing, RawPointerStateAndPressData) {
  Entity* e = Rect("e", {540, 960}, {300, 300});
  struct Probe : engine::Component, PointerDownHandler {
    PointerData seen;
    // Copies the data during the call, because the event system goes on changing its own record
    // afterwards.
    void OnPointerDown(PointerData& d) override { seen = d; }
  };
  Probe* probe = e->Add<Probe>();
  Down({500, 900});
  Frame();
  EXPECT_TRUE(engine::Input::pointerPressed());
  EXPECT_TRUE(Events().pointerPressed());
  EXPECT_EQ(engine::Input::pointerPosition(), Vector2(500, 900));
  EXPECT_EQ(probe->seen.pressPosition, Vector2(500, 900));
  EXPECT_EQ(probe->seen.pointerPress.Get(), nullptr) << "set once the down receiver is known";
  // The live record, read after the frame, names the receiver that was still unset in the copy.
  EXPECT_EQ(Events().pointer().pointerPress.Get(), e);
  EXPECT_EQ(probe->seen.hit.Get(), e);
  EXPECT_EQ(probe->seen.camera, nullptr);
  Up({500, 900});
  Frame();
  EXPECT_FALSE(Events().pointerPressed());
}

TEST_F(Routing, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  // Must be a named variable: a temporary would be destroyed at the end of this statement, before
  // the fault occurs.
  const ExpectFaults declared{"Exception in OnPointerDown of e (engine::ui::EventTrigger): boom"};
  Entity* e = Rect("e", {540, 960}, {300, 300});
  auto* trigger = e->Add<EventTrigger>();
  trigger->SetCallback(EventTrigger::Event::Down, [](PointerData&) { throw std::runtime_error("boom"); });
  int clicks = 0;
  trigger->SetCallback(EventTrigger::Event::Click, [&](PointerData&) { ++clicks; });
  engine::LogCapture capture;
  Tap({540, 960});
  // The entity stays the receiver of the press although its down callback threw, so the same tap
  // still ends in a click.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(capture.ContainsError("boom"));
}

TEST_F(Routing, ScreenPointHelpers) {
  Entity* e = Rect("e", {540, 960}, {200, 100});
  auto& ui = e->transformAs<UiTransform>();
  Vector2 local;
  ASSERT_TRUE(ScreenPointToLocalPoint(ui, {640, 1010}, nullptr, local));
  // Local points are measured from the rectangle's centre at (540, 960): 640 - 540 = 100 and 1010
  // - 960 = 50, its top right corner.
  EXPECT_EQ(local, Vector2(100, 50));
  engine::Vector3 world;
  ASSERT_TRUE(ScreenPointToWorldPoint(ui, {10, 20}, nullptr, world));
  // The point lies far outside the rectangle: the conversion uses its plane, not its bounds.
  EXPECT_EQ(world, engine::Vector3(10, 20, 0));
  // The right edge is at 640 and the top at 1010, so this point is one pixel inside both.
  EXPECT_TRUE(RectContainsScreenPoint(ui, {639, 1009}));
  EXPECT_FALSE(RectContainsScreenPoint(ui, {641, 960}));
  // A target's box seen from another rectangle.
  Entity* mask = Rect("mask", {540, 960}, {1080, 1920});
  const engine::ui::Rect hole = RelativeBounds(mask->transformAs<UiTransform>(), ui);
  // Both rectangles share a centre, so the 200 x 100 box starts at minus half its size.
  EXPECT_EQ(hole, (engine::ui::Rect{-100, -50, 200, 100}));
  // Turned edge-on, no point of the screen lies on it.
  e->transform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(ScreenPointToLocalPoint(ui, {540, 960}, nullptr, local));
  EXPECT_EQ(ScreenToReference({0, 1920}), Vector2(0, 0));
  engine::Screen::SetSize(540, 960);
  // Reference y runs down from the top. At half size x is 270 * 2 = 540 and y is (960 - 240) * 2 =
  // 1440.
  EXPECT_EQ(ScreenToReference({270, 240}), Vector2(540, 1440));
  EXPECT_EQ(ReferenceToScreen({540, 1440}), Vector2(270, 240));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Logs selection changes but only counts the per-frame updates, which would otherwise swamp the
// order being compared.
class SelectProbe : public engine::Component,
                    public SelectHandler,
                    public DeselectHandler,
                    public UpdateSelectedHandler {
 public:
  explicit SelectProbe(std::vector<std::string>* log) : log_(log) {}
  void OnSelect(PointerData&) override { log_->push_back(entity().name() + ":select"); }
  void OnDeselect(PointerData&) override { log_->push_back(entity().name() + ":deselect"); }
  void OnUpdateSelected(PointerData&) override { ++updates; }
  int updates = 0;

 private:
  // Not owned; the vector must be alive whenever an event arrives.
  std::vector<std::string>* log_;
};

TEST_F(Routing, SelectionFollowsPressesAndGetsUpdatedEachFrame) {
  std::vector<std::string> log;
  Entity* a = Rect("a", {300, 960}, {200, 200});
  SelectProbe* pa = a->Add<SelectProbe>(&log);
  Entity* b = Rect("b", {800, 960}, {200, 200});
  b->Add<SelectProbe>(&log);
  Tap({300, 960});
  EXPECT_EQ(Events().selected(), a);
  // The tap has already stepped frames with a selected, so only the increase is compared.
  const int before = pa->updates;
  rt.StepFrames(3);
  EXPECT_EQ(pa->updates, before + 3);
  Tap({800, 960});
  EXPECT_EQ(Events().selected(), b);
  Events().SetSelected(nullptr);
  // The old selection is told before the new one, and clearing the selection by hand also sends a
  // deselect.
  EXPECT_EQ(log, (std::vector<std::string>{"a:select", "a:deselect", "b:select", "b:deselect"}));
  // A destroyed selection reads as none.
  Events().SetSelected(a);
  engine::DestroyNow(a);
  EXPECT_EQ(Events().selected(), nullptr);
  // The update of the selected entity must cope with one that is gone.
  Frame();
}

TEST_F(Routing, EventsCarryTheCanvasCamera) {
  // The camera is passed on as an untyped pointer, so any address will do. It is static because
  // the fixture's canvas still holds it after the test body returns.
  static int camera = 0;
  canvas->SetEventCamera(&camera);
  Entity* e = Rect("e", {540, 960}, {200, 200});
  auto* trigger = e->Add<EventTrigger>();
  const void* seen = nullptr;
  trigger->SetCallback(EventTrigger::Event::Down, [&](PointerData& d) { seen = d.camera; });
  Tap({540, 960});
  EXPECT_EQ(seen, &camera);
}

TEST_F(Routing, DestroyingTheReceiverMidGestureIsSafe) {
  std::vector<std::string> log;
  Entity* piece = Rect("piece", {300, 960}, {150, 150});
  piece->Add<DragRecorder>(&log);
  // The last argument leaves the pointer down, so the piece is destroyed in the middle of its
  // drag.
  Drag({300, 960}, {500, 960}, 4, false);
  engine::DestroyNow(piece);
  MoveTo({600, 960});
  Up({600, 960});
  Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "piece:end"), 0);
  // The release must still be registered although nobody is left to receive it.
  EXPECT_FALSE(Events().pointerPressed());
}

}  // namespace
}  // namespace uitest
