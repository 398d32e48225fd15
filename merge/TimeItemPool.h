#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// A time item of the time-prop panel: a localisation key and its diamond price.
struct TimeItemData {
  int id = 0;
  std::string item;
  int diamond = 0;

  static bool FromJson(const nlohmann::json& j, TimeItemData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "时间道具").
  static TimeItemData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/TimeItemPool": a JSON object whose "timeItemDatas" holds the rows in sheet order.
struct TimeItemPool {
  std::vector<TimeItemData> timeItemDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/TimeItemPool";
  static bool Read(std::string_view text, TimeItemPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, TimeItemPool& out, std::string& error);

  // Rows 0..2 are the time-prop panel's three props; null outside the list.
  const TimeItemData* At(int row) const { return PoolRows::At(timeItemDatas, row); }
  const TimeItemData* ById(int id) const { return PoolRows::ById(timeItemDatas, id); }
};

}  // namespace CompoundInterface
