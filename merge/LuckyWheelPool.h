#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// One wheel sector: label keys and its weight in percent.
struct LuckyWheelData {
  int id = 0;
  std::string reward;
  std::string prize;
  int probability = 0;

  static bool FromJson(const nlohmann::json& j, LuckyWheelData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "幸运转盘").
  static LuckyWheelData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/LuckyWheelPool": a JSON object whose "luckyWheelDatas" holds the rows in sheet
// order.
struct LuckyWheelPool {
  std::vector<LuckyWheelData> luckyWheelDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/LuckyWheelPool";
  static bool Read(std::string_view text, LuckyWheelPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, LuckyWheelPool& out, std::string& error);

  // Sectors in order; null outside the list.
  const LuckyWheelData* Sector(int index) const { return PoolRows::At(luckyWheelDatas, index); }
  const LuckyWheelData* ById(int id) const { return PoolRows::ById(luckyWheelDatas, id); }
};

}  // namespace CompoundInterface
