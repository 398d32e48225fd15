#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// Reward-gun choice per highest gun level; `randomWeight` (0..1) is the chance of `randomLevel1`.
struct AirDropData {
  int level = 0;
  int randomLevel1 = 0;
  float randomWeight = 0.0f;
  int randomLevel2 = 0;

  static bool FromJson(const nlohmann::json& j, AirDropData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/AirDropPool": a JSON object whose "airDropDatas" holds the rows in sheet order.
struct AirDropPool {
  std::vector<AirDropData> airDropDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/AirDropPool";
  static bool Read(std::string_view text, AirDropPool& out, std::string& error);
};

}  // namespace CompoundInterface
