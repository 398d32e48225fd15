#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// Buy candidates per highest gun level: coin and diamond levels (highest first) and the video gift level.
struct QuickBuyData {
  int level = 0;
  std::vector<int> diamondBuy;
  std::vector<int> coinsBuy;
  int AdGift = 0;

  static bool FromJson(const nlohmann::json& j, QuickBuyData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "快捷买车").
  static QuickBuyData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/QuickBuyPool": a JSON object whose "quickBuyPools" holds the rows in sheet order.
struct QuickBuyPool {
  std::vector<QuickBuyData> quickBuyPools;

  static constexpr std::string_view kAsset = "ComResources/Data/QuickBuyPool";
  static bool Read(std::string_view text, QuickBuyPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, QuickBuyPool& out, std::string& error);

  // The row of the highest gun level (1-based: row level - 1); null outside the list.
  const QuickBuyData* ForMaxGunLevel(int maxGunLevel) const {
    return PoolRows::At(quickBuyPools, static_cast<int64_t>(maxGunLevel) - 1);
  }
};

}  // namespace CompoundInterface
