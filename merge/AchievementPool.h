#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// One achievement: obtained count of a gun level to reach, its reward and stars.
struct AchievementData {
  int id = 0;
  std::string efforDesc;
  int unlockLevel = 0;
  int diamond = 0;
  std::string name;
  int getNum = 0;
  int starNum = 0;

  static bool FromJson(const nlohmann::json& j, AchievementData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "成就").
  static AchievementData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/AchievementPool": a JSON object whose "achievementDatas" holds the rows in sheet
// order.
struct AchievementPool {
  std::vector<AchievementData> achievementDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/AchievementPool";
  static bool Read(std::string_view text, AchievementPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, AchievementPool& out, std::string& error);

  const AchievementData* At(int row) const { return PoolRows::At(achievementDatas, row); }
  // Row `row`'s reward waits: its goal is above 0, entry `row` of `got` is not 1 and the count of
  // its gun level in `counts` reached the goal. A row, or a level, past the lists waits for nothing.
  bool Claimable(size_t row, const std::vector<int>& counts, const std::vector<int>& got) const;
  const AchievementData* ById(int id) const { return PoolRows::ById(achievementDatas, id); }
};

}  // namespace CompoundInterface
