#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// One wheel sector: label keys and its weight in percent.
struct LuckyWheelData {
  int id = 0;
  std::string reward;
  std::string prize;
  int probability = 0;

  static bool FromJson(const nlohmann::json& j, LuckyWheelData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/LuckyWheelPool": a JSON object whose "luckyWheelDatas" holds the rows in sheet
// order.
struct LuckyWheelPool {
  std::vector<LuckyWheelData> luckyWheelDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/LuckyWheelPool";
  static bool Read(std::string_view text, LuckyWheelPool& out, std::string& error);
};

}  // namespace CompoundInterface
