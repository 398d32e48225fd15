#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTransform.h"

// A vertical list of many items shown in a few recycled cells: the cells that scroll out at one
// end move to the other and are filled with the item that now shows there.
class ScrollMove : public engine::Component {
 public:
  // Fills a cell with the item of that index.
  using CallBackFunc = std::function<void(engine::Entity* cell, int index)>;
  struct Offsets {
    int left = 0, right = 0, top = 0, bottom = 0;
  };

  CallBackFunc _CallBackFunc;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  // The content; its first child is the cell template that missing cells are copied from.
  engine::Ref<engine::ui::UiTransform> gridRect;
  Offsets padding;                // only top is used
  engine::Vector2 spacing{0, 0};  // only y is used
  // The cell whose height sets the row height.
  engine::Ref<engine::ui::UiTransform> prefab;
  int _itemCount = 0;
  std::vector<engine::Ref<engine::ui::UiTransform>> prefabsList;  // display order
  int instantiatCount = 0;
  float itemHeight = 0;
  int upIndex = 0;
  int botomIndex = 0;
  int oldMoveIndex = 0;
  float postionY = 0;
  float scrollRectHeight = 0;

  ScrollMove() = default;
  // A copy starts with no cells and no callback of its own.
  ScrollMove(const ScrollMove& other);

  void OnFirstFrame() override;

  void initScrollview(CallBackFunc initFunc, int totalCount, int startIndex);
  // Hides the cells, scrolls back to the bottom end and stops following the scroll view.
  void Clear();
  void CallBack(engine::Entity* cell, int index);

  // Follows one change of the scroll position (subscribed to the scroll view by initScrollview).
  void OnScroll();

 private:
  void ReadViewHeight();
  // Shows exactly `count` children of the content (the grid fill), copying its first child.
  void FillCells(int count, int startIndex);
  void Place(engine::ui::UiTransform& cell, int index);
};
