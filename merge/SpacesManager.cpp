/*
 * Runs the merge board's grid of spaces. The first frame derives the opening count from the player
 * level, creates the tiles and lays them out; later the AddSpace event or CheckAndAddSpace adds
 * more. LayoutSpaces centres rows using NowNum, so that count must be updated before each layout.
 * When the board's width changes or a placed tile moves, ResetSpacePos is broadcast so that
 * whatever stands on the tiles can follow.
 */
#include "merge/SpacesManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
#include "engine/ui/UiTransform.h"
#include "foundation/CallBack.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/ComposeGameController.h"
#include "merge/DroppableSpace.h"

namespace {
constexpr int kMaxSpaces = 12;
}

void SpacesManager::OnCreate() {
  if (ComposeGameController* controller = ComposeGameController::Instance()) controller->spacesManager = this;
}

void SpacesManager::OnFirstFrame() {
  ComEventCenter::AddListener(ComEventTypeEnum::AddSpace, CallBack<>(this, &SpacesManager::AddSpace));
  listening_ = true;
  engine::GameLog::Info("初始化空间");
  // Level 1 opens with 4 spaces, and level 9 or above with 12. The saturating add keeps a huge
  // saved level from wrapping to a negative number.
  originalSpaceCount = std::clamp(engine::math::SaturatingAdd(SaveDataCom::Instance().PlayerLevel, 3), 0, kMaxSpaces);
  // Sets the board's width before the tiles exist; the first pass creates none itself.
  Size(true);
  for (int i = 0; i < originalSpaceCount; ++i) CreateSpace(i);
  // Set before the layout, which needs it to centre the last row.
  NowNum = originalSpaceCount;
  LayoutSpaces();
}

void SpacesManager::OnDestroyed() {
  // The listener is added only in the first frame, so a component destroyed before that has
  // nothing to remove.
  if (listening_)
    ComEventCenter::RemoveListener(ComEventTypeEnum::AddSpace, CallBack<>(this, &SpacesManager::AddSpace));
  listening_ = false;
}

float SpacesManager::WidthFor(int spaces) {
  if (spaces <= 6) return 650;
  if (spaces <= 9) return 750;
  return 1080;
}

int SpacesManager::ColumnsFor(float width) {
  // n tiles need n * 200 + (n - 1) * 16, hence the extra gap in the division. Width 650 gives 666
  // / 216 = 3 columns, 750 also gives 3, and 1080 gives 5, cut to 4.
  int fit = static_cast<int>((width + kGap) / (kTile + kGap));
  return std::clamp(fit, 1, 4);
}

void SpacesManager::CreateSpace(int index) {
  engine::Entity* space = nullptr;
  if (engine::Entity* prefab = spacePrefab.Get()) {
    space = engine::Clone(*prefab, &transform());
  } else {
    // Without a prefab the space is a bare UI object of tile size.
    space = engine::Entity::CreateWith<engine::ui::UiTransform>("Space", &transform());
    space->transformAs<engine::ui::UiTransform>().SetSizeDelta({kTile, kTile});
  }
  space->SetTag("Space");
  space->SetName(std::to_string(index));
  // LayoutSpaces and GetUnoccupied recognise a space by this component, so a prefab lacking it
  // gets one here.
  if (!space->Get<DroppableSpace>()) space->Add<DroppableSpace>();
  SpaceList.push_back(&space->transform());
}

void SpacesManager::Size(bool firstPass) {
  if (originalSpaceCount > kMaxSpaces) return;
  if (!firstPass) {
    // Starts at the old NowNum so that the names carry on from the existing tiles.
    for (int i = NowNum; i < originalSpaceCount; ++i) CreateSpace(i);
    engine::GameLog::Error("加格子生成了" + std::to_string(NowNum) + "  " + std::to_string(originalSpaceCount));
    NowNum = originalSpaceCount;
  }
  float width = WidthFor(originalSpaceCount);
  auto* board = dynamic_cast<engine::ui::UiTransform*>(&transform());
  if (!board) return;
  const bool widened = board->rect().width != width;
  if (widened) board->SetSizeWithCurrentAnchors(0, width);
  // The last row is centred again as it fills, so a new space can move tiles without a change
  // of width: the guns and boxes follow whenever a tile moved.
  const bool moved = LayoutSpaces();
  if (widened || moved) ComEventCenter::Broadcast(ComEventTypeEnum::ResetSpacePos);
}

// Rows of up to four tiles, centred in the board, from the top down. True when a tile that was
// already laid out moved.
bool SpacesManager::LayoutSpaces() {
  auto* board = dynamic_cast<engine::ui::UiTransform*>(&transform());
  if (!board) return false;
  bool moved = false;
  const float width = board->rect().width;
  const int columns = ColumnsFor(width);
  const float top = board->rect().height * 0.5f - kTile * 0.5f;
  int index = 0;
  for (engine::Transform* child : transform().children()) {
    auto* tile = dynamic_cast<engine::ui::UiTransform*>(child);
    // Other children are passed over without using up a grid position.
    if (!tile || !child->entity().Get<DroppableSpace>()) continue;
    const int row = index / columns;
    const int col = index % columns;
    // The last row may be short: with 7 spaces in 3 columns, row 2 holds 7 - 6 = 1 tile, so
    // rowWidth is 200 and its x is 0. A full row of 3 is 632 wide, with tiles at -216, 0 and 216.
    const int inRow = std::min(columns, NowNum - row * columns);
    const float rowWidth = inRow * kTile + (inRow - 1) * kGap;
    const engine::Vector2 place{-rowWidth * 0.5f + kTile * 0.5f + col * (kTile + kGap), top - row * (kTile + kGap)};
    // Tiles from laidOut_ onward are new, so placing them does not count as a move.
    if (index < laidOut_ && tile->anchoredPosition() != place) moved = true;
    tile->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tile->SetSizeDelta({kTile, kTile});
    tile->SetAnchoredPosition(place);
    ++index;
  }
  laidOut_ = index;
  return moved;
}

std::vector<engine::Transform*> SpacesManager::GetUnoccupied() const {
  std::vector<engine::Transform*> free;
  for (engine::Transform* child : transform().children()) {
    DroppableSpace* space = child->entity().Get<DroppableSpace>();
    if (!space) {
      engine::Log::Error(child->entity().name() + "不包含DroppableSpace组件");
      continue;
    }
    if (!space->isOccupied) free.push_back(child);
  }
  return free;
}

void SpacesManager::AddSpace() {
  // Level 9 already gives 9 + 3 = 12 spaces, the maximum, so higher levels add none.
  if (SaveDataCom::Instance().PlayerLevel > 9) return;
  originalSpaceCount += 1;
  engine::GameLog::Error(std::to_string(originalSpaceCount) + "    count");
  Size(false);
}

void SpacesManager::CheckAndAddSpace() {
  if (transform().children().size() > 11) {
    engine::GameLog::Info("空间已到数量上限");
    return;
  }
  // The child count before creation is the new tile's index: with 11 children the twelfth is named
  // "11". NowNum is read again afterwards so the layout includes it.
  CreateSpace(static_cast<int>(transform().children().size()));
  NowNum = static_cast<int>(transform().children().size());
  if (LayoutSpaces()) ComEventCenter::Broadcast(ComEventTypeEnum::ResetSpacePos);
}

void SpacesManager::ListWiring(engine::Wiring& wiring) const { wiring.Need("spacePrefab", spacePrefab); }
