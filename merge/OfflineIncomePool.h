#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// One band of time away, minTime <= t < maxTime seconds, paying `multiple` percent of the income.
struct OfflineIncomeData {
  int id = 0;
  float minTime = 0.0f;
  float maxTime = 0.0f;
  float multiple = 0.0f;

  static bool FromJson(const nlohmann::json& j, OfflineIncomeData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "离线收益").
  static OfflineIncomeData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/OfflineIncomePool": a JSON object whose "offlineIncomeDatas" holds the rows in
// sheet order.
struct OfflineIncomePool {
  std::vector<OfflineIncomeData> offlineIncomeDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/OfflineIncomePool";
  static bool Read(std::string_view text, OfflineIncomePool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, OfflineIncomePool& out, std::string& error);

  // The band of a time away: the row with minTime <= seconds < maxTime; past the highest band
  // (or in a gap) the band just below; short of the lowest none (null).
  const OfflineIncomeData* BandFor(double seconds) const;
};

}  // namespace CompoundInterface
