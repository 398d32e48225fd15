#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// One daily mission.
struct DailyMissionData {
  int id = 0;
  std::string taskDesc;
  int unlockLevel = 0;
  int award = 0;
  int diamond = 0;

  static bool FromJson(const nlohmann::json& j, DailyMissionData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/DailyMissionPool": a JSON object whose "dailyMissionDatas" holds the rows in sheet
// order.
struct DailyMissionPool {
  std::vector<DailyMissionData> dailyMissionDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/DailyMissionPool";
  static bool Read(std::string_view text, DailyMissionPool& out, std::string& error);
};

}  // namespace CompoundInterface
