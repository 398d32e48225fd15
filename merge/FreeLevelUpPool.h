#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// Chance (0..1) and size of the free upgrade offered for a bought gun.
struct FreeLevelUpData {
  int minuslevel = 0;
  float levelupchance = 0.0f;
  int pluslevel = 0;

  static bool FromJson(const nlohmann::json& j, FreeLevelUpData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/FreeLevelUpPool": a JSON object whose "freeLevelUpDatas" holds the rows in sheet
// order.
struct FreeLevelUpPool {
  std::vector<FreeLevelUpData> freeLevelUpDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/FreeLevelUpPool";
  static bool Read(std::string_view text, FreeLevelUpPool& out, std::string& error);
};

}  // namespace CompoundInterface
