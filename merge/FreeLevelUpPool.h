#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"
#include "merge/QuickBuyPool.h"

namespace CompoundInterface {

// Chance (0..1) and size of the free upgrade offered for a bought gun.
struct FreeLevelUpData {
  int minuslevel = 0;
  float levelupchance = 0.0f;
  int pluslevel = 0;

  static bool FromJson(const nlohmann::json& j, FreeLevelUpData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "购买单位免费升级").
  static FreeLevelUpData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/FreeLevelUpPool": a JSON object whose "freeLevelUpDatas" holds the rows in sheet
// order.
struct FreeLevelUpPool {
  std::vector<FreeLevelUpData> freeLevelUpDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/FreeLevelUpPool";
  static bool Read(std::string_view text, FreeLevelUpPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, FreeLevelUpPool& out, std::string& error);

  // The row of a gun bought for coins: (first entry of the quick-buy row's coinsBuy) - bought
  // id - 1, that is 0..3 for the four levels below the highest sold; null outside the list or
  // without a coins entry.
  const FreeLevelUpData* ForBoughtGun(const QuickBuyData& quickBuy, int boughtId) const {
    if (quickBuy.coinsBuy.empty()) return nullptr;
    return PoolRows::At(freeLevelUpDatas, static_cast<int64_t>(quickBuy.coinsBuy.front()) - boughtId - 1);
  }
};

}  // namespace CompoundInterface
