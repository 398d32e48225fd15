/*
 * Shows a long vertical list through a small set of cells that are reused while scrolling.
 * initScrollview sizes the content for the full item count, fills enough cells for the view and
 * subscribes OnScroll, which then moves cells between the ends of prefabsList and refills them
 * through the callback. upIndex and botomIndex are the items held by the first and last cell, so
 * they must change together with the list order.
 */
#include "foundation/ScrollMove.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Entity.h"
#include "foundation/Help.h"

// Row height, indices and item count are not copied either, so a copy needs its own initScrollview
// call.
ScrollMove::ScrollMove(const ScrollMove& other)
    : engine::Component(other),
      scrollRect(other.scrollRect),
      gridRect(other.gridRect),
      padding(other.padding),
      spacing(other.spacing),
      prefab(other.prefab),
      scrollRectHeight(other.scrollRectHeight) {}

void ScrollMove::OnFirstFrame() { ReadViewHeight(); }

void ScrollMove::ReadViewHeight() {
  if (engine::ui::ScrollView* view = scrollRect.Get())
    scrollRectHeight = view->entity().transformAs<engine::ui::UiTransform>().rect().height;
}

void ScrollMove::initScrollview(CallBackFunc initFunc, int totalCount, int startIndex) {
  _CallBackFunc = std::move(initFunc);
  _itemCount = std::max(0, totalCount);
  engine::ui::UiTransform* content = gridRect.Get();
  engine::ui::UiTransform* cell = prefab.Get();
  if (!content || !cell) return;

  // Set up in the frame it was made in: the first frame has not read the view yet.
  if (scrollRectHeight <= 0) ReadViewHeight();
  // Must come before any Place call, which multiplies by this height.
  itemHeight = cell->rect().height + spacing.y;
  content->SetSizeWithCurrentAnchors(1, itemHeight * static_cast<float>(_itemCount));
  // The extra cell covers the row that is partly visible at each end: a view of 500 with rows of
  // 120 needs 5 cells, plus 1 makes 6. A zero height gives one cell and avoids the division.
  const int fitting = itemHeight > 0 ? static_cast<int>(std::ceil(scrollRectHeight / itemHeight)) + 1 : 1;
  instantiatCount = std::min(_itemCount, fitting);
  // Keeps the last cell on a real item: with 20 items and 6 cells the start is at most 14.
  startIndex = std::clamp(startIndex, 0, _itemCount - instantiatCount);

  // A second set-up starts from a fresh list, so no cell is listed twice.
  prefabsList.clear();
  FillCells(instantiatCount, startIndex);

  upIndex = startIndex;
  // Inclusive, so an empty list gives -1.
  botomIndex = startIndex + instantiatCount - 1;
  const engine::Vector2 at = content->anchoredPosition();
  content->SetAnchoredPosition({at.x, itemHeight * static_cast<float>(startIndex)});
  postionY = content->anchoredPosition().y;
  // Same formula as in OnScroll, so the first scroll event counts rows from the starting position.
  oldMoveIndex = itemHeight > 0 ? static_cast<int>(std::floor(std::fabs(postionY / itemHeight))) : 0;

  if (engine::ui::ScrollView* view = scrollRect.Get()) {
    // Without this a second set-up would handle each scroll twice; it also drops listeners added
    // by others.
    view->onValueChanged().RemoveAll();
    // The handler holds a Ref and checks it, as the scroll view may outlive this component.
    engine::Ref<ScrollMove> self(this);
    view->onValueChanged().Add([self](engine::Vector2) {
      if (ScrollMove* list = self.Get()) list->OnScroll();
    });
  }
}

void ScrollMove::FillCells(int count, int startIndex) {
  Help::FillGrid(gridRect.Get(), count, [this, startIndex](engine::Entity* cell, int, int i, bool, const std::any&) {
    auto& rect = cell->transformAs<engine::ui::UiTransform>();
    prefabsList.emplace_back(&rect);
    Place(rect, i + startIndex);
    CallBack(cell, i + startIndex);
  });
}

void ScrollMove::Place(engine::ui::UiTransform& cell, int index) {
  // Rows go down along negative y: with top 10 and height 120, item 3 sits at -370.
  cell.SetAnchoredPosition({0, -static_cast<float>(padding.top) - itemHeight * static_cast<float>(index)});
}

void ScrollMove::OnScroll() {
  engine::ui::UiTransform* content = gridRect.Get();
  if (!content || itemHeight <= 0) return;
  const float y = content->anchoredPosition().y;
  const int n = static_cast<int>(std::floor(std::fabs(y / itemHeight)));
  // One event may cross several rows: going from y 240 to 610 with rows of 120 takes 5 - 2 = 3
  // steps.
  const int steps = std::abs(n - oldMoveIndex);
  // The callback may call Clear, so emptiness is tested again at each step.
  for (int step = 0; step < steps && !prefabsList.empty(); ++step) {
    if (y > itemHeight && y > postionY && botomIndex < _itemCount - 1) {
      ++upIndex;
      ++botomIndex;
      // Copied before the erase, which would leave a reference to the front element dangling.
      engine::Ref<engine::ui::UiTransform> cell = prefabsList.front();
      prefabsList.erase(prefabsList.begin());
      prefabsList.push_back(cell);
      // A cell that no longer exists still takes its place in the list, which keeps order and
      // indices matched.
      if (engine::ui::UiTransform* c = cell.Get()) {
        Place(*c, botomIndex);
        CallBack(&c->entity(), botomIndex);
      }
    } else if (y > 0 && y < postionY && y + scrollRectHeight < itemHeight * static_cast<float>(_itemCount - 1)) {
      // The indices move first because Place and CallBack need the new top item.
      --upIndex;
      --botomIndex;
      engine::Ref<engine::ui::UiTransform> cell = prefabsList.back();
      prefabsList.pop_back();
      prefabsList.insert(prefabsList.begin(), cell);
      if (engine::ui::UiTransform* c = cell.Get()) {
        Place(*c, upIndex);
        CallBack(&c->entity(), upIndex);
      }
    }
  }
  oldMoveIndex = n;
  postionY = y;
}

void ScrollMove::Clear() {
  // Cells are hidden before the list is emptied, as it holds the references used to reach them.
  for (const auto& cell : prefabsList)
    if (engine::ui::UiTransform* c = cell.Get()) c->entity().SetActive(false);
  if (engine::ui::ScrollView* view = scrollRect.Get()) {
    view->SetVerticalNormalizedPosition(0);
    view->onValueChanged().RemoveAll();
  }
  prefabsList.clear();
}

void ScrollMove::CallBack(engine::Entity* cell, int index) {
  if (_CallBackFunc) _CallBackFunc(cell, index);
}
