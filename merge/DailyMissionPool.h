#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// One daily mission.
struct DailyMissionData {
  int id = 0;
  std::string taskDesc;
  int unlockLevel = 0;
  int award = 0;
  int diamond = 0;

  static bool FromJson(const nlohmann::json& j, DailyMissionData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "每日任务").
  static DailyMissionData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/DailyMissionPool": a JSON object whose "dailyMissionDatas" holds the rows in sheet
// order.
struct DailyMissionPool {
  std::vector<DailyMissionData> dailyMissionDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/DailyMissionPool";
  static bool Read(std::string_view text, DailyMissionPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, DailyMissionPool& out, std::string& error);

  const DailyMissionData* ById(int id) const { return PoolRows::ById(dailyMissionDatas, id); }
};

}  // namespace CompoundInterface
