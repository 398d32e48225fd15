#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Class {

// One daily video gift; `RewardType` is Gun, Gold or Diamond.
struct DailyAdGift {
  int index = 0;
  std::string RewardType;
  int RewardNum = 0;

  // The asset "Data/DailyAdGift" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/DailyAdGift";
  static bool FromJson(const nlohmann::json& row, DailyAdGift& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<DailyAdGift>& rows, std::string& error);
};

}  // namespace Class
