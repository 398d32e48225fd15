#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// One band of time away, minTime <= t < maxTime seconds, paying `multiple` percent of the income.
struct OfflineIncomeData {
  int id = 0;
  float minTime = 0.0f;
  float maxTime = 0.0f;
  float multiple = 0.0f;

  static bool FromJson(const nlohmann::json& j, OfflineIncomeData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/OfflineIncomePool": a JSON object whose "offlineIncomeDatas" holds the rows in
// sheet order.
struct OfflineIncomePool {
  std::vector<OfflineIncomeData> offlineIncomeDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/OfflineIncomePool";
  static bool Read(std::string_view text, OfflineIncomePool& out, std::string& error);
};

}  // namespace CompoundInterface
