/*
 * Scrolls a list inside a real canvas and view, and checks that a handful of cells can stand in
 * for many items. Build makes the tree and must run before Init, which hands the list its fill
 * callback; ScrollTo or queued pointer events then move the content and step frames. The callback
 * feeds two records: calls keeps the order in which items were filled, and shown keeps the latest
 * index given to a cell. ExpectConsistent holds shown against the list's own index range and the
 * cells' positions.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenScaler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ScrollMove.h"

namespace {

using engine::Entity;
using engine::Vector2;
using engine::ui::UiTransform;

// A leaderboard: a view `rows` cells high (cells of 100 px, 10 px apart) over a content whose
// first child is the cell template.
class ScrollMoveList : public ::testing::Test {
 protected:
  static constexpr float kCell = 100;
  static constexpr float kGap = 10;
  // The distance from one row's top to the next, 110 px; scroll offsets in the tests are multiples
  // of it.
  static constexpr float kRow = kCell + kGap;
  static constexpr int kTop = 5;

  // With firstFrame false the list has not run a frame when Init is called, so it can't rely on a
  // height read earlier.
  void Build(float rows, bool firstFrame = true) {
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::ui::Install(rt);
    Entity* canvas = Entity::CreateWith<UiTransform>("Canvas");
    canvas->Add<engine::ui::Canvas>()->Refresh();
    canvas->Add<engine::ui::ScreenScaler>();
    Entity* viewObj = Entity::CreateWith<UiTransform>("Rank", &canvas->transform());
    auto& viewRect = viewObj->transformAs<UiTransform>();
    viewRect.SetSizeDelta({600, rows * kRow});
    viewRect.SetPosition({540, 960, 0});
    viewObj->Add<engine::ui::Image>();
    view = viewObj->Add<engine::ui::ScrollView>();
    // Without inertia the content stays where a test or a finger leaves it, which the exact
    // offsets below depend on.
    view->SetInertia(false);
    view->SetHorizontal(false);
    Entity* contentObj = Entity::CreateWith<UiTransform>("Content", &viewObj->transform());
    content = &contentObj->transformAs<UiTransform>();
    // Anchor and pivot both sit at the top edge, so the anchored y equals the distance scrolled: 0
    // at the start, 220 after two rows.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({600, 0});
    content->SetAnchoredPosition({0, 0});
    view->SetContent(content);
    Entity* cell = Entity::CreateWith<UiTransform>("Cell", &contentObj->transform());
    auto& cellRect = cell->transformAs<UiTransform>();
    cellRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    cellRect.SetPivot({0.5f, 1});
    cellRect.SetSizeDelta({600, kCell});
    cell->Add<engine::ui::Image>();
    list = viewObj->Add<ScrollMove>();
    list->scrollRect = view;
    list->gridRect = content;
    list->prefab = &cellRect;
    list->spacing = {0, kGap};
    list->padding.top = kTop;
    if (firstFrame) rt.Step(1.0f / 60.0f);  // the list's first frame reads the view's height
  }

  void Init(int total, int start) {
    list->initScrollview(
        [this](Entity* cell, int index) {
          calls.push_back(index);
          shown[cell] = index;
        },
        total, start);
  }

  // Every cell in use shows one index of upIndex..botomIndex, in display order, at its row.
  void ExpectConsistent() {
    // Fatal, because the loop below indexes prefabsList up to instantiatCount.
    ASSERT_EQ(static_cast<int>(list->prefabsList.size()), list->instantiatCount);
    for (int i = 0; i < list->instantiatCount; ++i) {
      UiTransform* cell = list->prefabsList[static_cast<size_t>(i)].Get();
      ASSERT_NE(cell, nullptr);
      const int index = list->upIndex + i;
      EXPECT_EQ(shown[&cell->entity()], index) << "cell " << i;
      // Rows hang down from the top of the content, hence the minus sign: index 94 sits at -5 -
      // 110 * 94 = -10345.
      EXPECT_FLOAT_EQ(cell->anchoredPosition().y, -kTop - kRow * static_cast<float>(index)) << "cell " << i;
      EXPECT_TRUE(cell->entity().activeSelf());
    }
    EXPECT_EQ(list->botomIndex, list->upIndex + list->instantiatCount - 1);
  }

  // Moves the content in one jump, however far, and then runs a single frame for the list to
  // settle.
  void ScrollTo(float y) {
    view->SetContentAnchoredPosition({0, y});
    rt.Step(1.0f / 60.0f);
  }

  engine::Runtime rt;
  // These three stay null until Build sets them.
  engine::ui::ScrollView* view = nullptr;
  UiTransform* content = nullptr;
  ScrollMove* list = nullptr;
  std::vector<int> calls;
  std::map<Entity*, int> shown;
};

TEST_F(ScrollMoveList, StartNearTheEndIsClampedToTheLastFullScreen) {
  Build(5);  // 5 rows: ceil(5) + 1 = 6 cells
  Init(100, 98);
  EXPECT_EQ(list->instantiatCount, 6);
  // Six cells starting at 98 would run past the last item, so the start falls back to 100 - 6 =
  // 94.
  EXPECT_EQ(list->upIndex, 94);
  EXPECT_EQ(list->botomIndex, 99);
  EXPECT_EQ(calls, (std::vector<int>{94, 95, 96, 97, 98, 99}));
  // 100 rows of 110 px; the top padding is not part of this height.
  EXPECT_FLOAT_EQ(content->rect().height, kRow * 100);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, kRow * 94);
  EXPECT_FLOAT_EQ(list->postionY, kRow * 94);
  EXPECT_EQ(list->oldMoveIndex, 94);
  EXPECT_EQ(content->childCount(), 6u) << "five copies of the template";
  ExpectConsistent();
}

TEST_F(ScrollMoveList, SetUpInTheFrameItWasMadeInSizesByTheView) {
  Build(5, false);
  Init(100, 0);
  EXPECT_EQ(list->instantiatCount, 6);
  ExpectConsistent();
}

TEST_F(ScrollMoveList, AShortListMakesOneCellPerItemAndNeverRecycles) {
  Build(5);
  Init(3, 2);
  EXPECT_EQ(list->instantiatCount, 3);
  EXPECT_EQ(list->upIndex, 0) << "the start is clamped to 0";
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
  // Three cells already cover all three items, so no offset has a further item to fill, even 260,
  // which is more than two rows down.
  for (float y : {50.0f, 150.0f, 260.0f, 30.0f, 0.0f}) ScrollTo(y);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list->upIndex, 0);
  EXPECT_EQ(list->botomIndex, 2);
}

// Both ends are included, and the result is empty when first is greater than last.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

TEST_F(ScrollMoveList, ScriptedScrollRecyclesCellsBothWays) {
  Build(5);
  Init(100, 0);
  ASSERT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  struct Step {
    float y;
    int up;
    std::vector<int> newCalls;  // items filled by this step, in order
  };
  // The steps build on each other, so their order matters. The top index is the offset in whole
  // rows, 3.2 giving 3, and the fills follow from the range shown before: going from 3..8 back to
  // 1..6 fills 2 and then 1. The jump to row 40 starts from 0..5 and so fills 6 to 45.
  const std::vector<Step> script = {
      {kRow * 0.5f, 0, {}},      // less than a row: nothing moves
      {kRow * 2.5f, 2, {6, 7}},  // two rows down: the two top cells go to the end
      {kRow * 3.2f, 3, {8}},
      {kRow * 1.4f, 1, {2, 1}},  // back up two rows: the two bottom cells go to the front
      {kRow * 1.4f, 1, {}},      // no change, no work
      {kRow * 0.2f, 0, {0}},
      {kRow * 40.1f, 40, Range(6, 45)},  // a long jump recycles one row per crossed row
      {kRow * 94.0f, 94, Range(46, 99)},
      {kRow * 94.9f, 94, {}},  // at the end: the bottom cell already shows the last item
  };
  for (size_t i = 0; i < script.size(); ++i) {
    const Step& s = script[i];
    SCOPED_TRACE("step " + std::to_string(i));
    // Marks where this step's fills begin, so the comparison leaves out those of earlier steps.
    const size_t before = calls.size();
    ScrollTo(s.y);
    EXPECT_EQ(list->upIndex, s.up);
    EXPECT_EQ(std::vector<int>(calls.begin() + static_cast<long>(before), calls.end()), s.newCalls);
    ExpectConsistent();
  }
}

TEST_F(ScrollMoveList, DraggingTheViewScrollsTheList) {
  Build(5);
  Init(100, 0);
  // A finger moving up 300 px pulls the content up by as much.
  Vector2 at{540, 800};
  engine::Input::QueuePointer({engine::PointerEvent::Kind::Down, at});
  rt.Step(1.0f / 60.0f);
  for (int i = 0; i < 10; ++i) {
    at.y += 30;
    engine::Input::QueuePointer({engine::PointerEvent::Kind::Move, at});
    rt.Step(1.0f / 60.0f);
  }
  engine::Input::QueuePointer({engine::PointerEvent::Kind::Up, at});
  rt.Step(1.0f / 60.0f);
  // The bounds leave room for part of the drag to go unused before scrolling starts. Anything
  // above 220 and up to 300 px gives a top index of 2, as the third row is crossed at 330.
  EXPECT_GT(content->anchoredPosition().y, 2 * kRow) << "the content followed the finger";
  EXPECT_LE(content->anchoredPosition().y, 300.0f);
  EXPECT_EQ(list->upIndex, 2);
  ExpectConsistent();
}

TEST_F(ScrollMoveList, ClearHidesTheCellsAndStopsFollowing) {
  Build(5);
  Init(100, 10);
  list->Clear();
  EXPECT_TRUE(list->prefabsList.empty());
  // The cells leave prefabsList but remain children of the content, hidden, ready for the next
  // Init.
  for (engine::Transform* cell : content->children()) EXPECT_FALSE(cell->entity().activeSelf());
  EXPECT_EQ(view->onValueChanged().count(), 0u);
  // Drops the fills made by Init, so an entry found after the scroll could come from that scroll
  // alone.
  calls.clear();
  ScrollTo(kRow * 30);
  EXPECT_TRUE(calls.empty());
  // A new set-up reuses the hidden cells.
  Init(20, 0);
  // Still the template and its five copies; making new cells would have raised the count.
  EXPECT_EQ(content->childCount(), 6u);
  ExpectConsistent();
}

}  // namespace
