/*
 * Loads the merge tables and answers lookups by level. Load runs each table through LoadPool or
 * LoadRows, which read into a local and then either move it in or empty the member, and finally
 * derives the two card lists. The lookups return pointers into these vectors, so they must not be
 * kept across another Load.
 */
#include "merge/MergeTables.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "foundation/TableAsset.h"
#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {
namespace {

template <class Pool>
bool LoadPool(Pool& pool) {
  std::string text, error;
  Pool read;
  // Either step may fail, and both write to the same `error`, which is logged below.
  if (TableAsset::Text(Pool::kAsset, text, error) && Pool::Read(text, read, error)) {
    pool = std::move(read);
    return true;
  }
  engine::Log::Error(error);
  // Drops rows of an earlier load too, so a failed reload leaves no stale data.
  pool = Pool{};
  return false;
}

template <class Record>
bool LoadRows(std::vector<Record>& rows) {
  std::string error;
  std::vector<Record> read;
  if (TableAsset::ReadTable<Record>(read, error)) {
    rows = std::move(read);
    return true;
  }
  engine::Log::Error(error);
  rows.clear();
  return false;
}

}  // namespace

int MergeTables::Load() {
  int failed = 0;
  // `!` turns each result into 0 or 1, and a failure does not stop the tables after it.
  failed += !LoadPool(signInPool);
  failed += !LoadPool(airDropPool);
  failed += !LoadPool(quickBuyPool);
  failed += !LoadPool(timeItemPool);
  failed += !LoadPool(luckyWheelPool);
  failed += !LoadPool(achievementPool);
  failed += !LoadPool(freeLevelUpPool);
  failed += !LoadPool(dailyMissionPool);
  failed += !LoadPool(offlineIncomePool);
  failed += !LoadRows(freeGiftInfo);
  failed += !LoadRows(totleCard);
  failed += !LoadRows(playerLevelsInfo);
  // Must follow the load of totleCard; if that failed, both lists come out empty.
  SplitCards(totleCard, card1List, card2List);
  return failed;
}

void MergeTables::SplitCards(const std::vector<CardBuffInfo>& all, std::vector<CardBuffInfo>& card1,
                             std::vector<CardBuffInfo>& card2) {
  card1.clear();
  card2.clear();
  for (const CardBuffInfo& card : all) {
    // A card of another kind goes into neither list.
    const int kind = DataSheet::LenientInt(card.card1);
    if (kind == 1) card1.push_back(card);
    if (kind == 2) card2.push_back(card);
  }
}

const CardBuffInfo* MergeTables::CardForLevel(const std::vector<CardBuffInfo>& list, int level) {
  if (level < 1 || list.empty()) return nullptr;
  // With 5 rows, level 2 gives row 1 and level 9 gives min(8, 4) = row 4. The check above keeps
  // both unsigned subtractions from wrapping.
  const size_t row = std::min(static_cast<size_t>(level) - 1, list.size() - 1);
  return &list[row];
}

// Compares text, so a cell "07" does not match level 7.
const PlayerLevelsInfo* MergeTables::PlayerLevelRow(int playerLevel) const {
  const std::string text = std::to_string(playerLevel);
  for (const PlayerLevelsInfo& row : playerLevelsInfo)
    if (row.playerLevel == text) return &row;
  return nullptr;
}

const FreeGiftInfo* MergeTables::FreeGiftRow(int maxGunLevel) const {
  // Widened before subtracting, so the lowest int cannot overflow; level 0 becomes index -1 and
  // finds nothing.
  return PoolRows::At(freeGiftInfo, static_cast<int64_t>(maxGunLevel) - 1);
}

}  // namespace CompoundInterface
