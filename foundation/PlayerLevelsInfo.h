#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One player level: experience to the next level, spaces and rewards (all text).
struct PlayerLevelsInfo {
  std::string playerLevel;
  std::string levelUpEXP;
  std::string maxSpace;
  std::string levelUpReward;
  std::string rewardDiamond;

  // The asset "Data/PlayerLevelsInfo" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/PlayerLevelsInfo";
  static bool FromJson(const nlohmann::json& row, PlayerLevelsInfo& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<PlayerLevelsInfo>& rows, std::string& error);
};
