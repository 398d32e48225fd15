#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One row of the free-gift table, per highest gun level (all text).
struct FreeGiftInfo {
  std::string level;
  std::string randomLevel1;
  std::string randomWeight;
  std::string randomLevel2;

  // The asset "Data/FreeGiftInfo" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/FreeGiftInfo";
  static bool FromJson(const nlohmann::json& row, FreeGiftInfo& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<FreeGiftInfo>& rows, std::string& error);
};
