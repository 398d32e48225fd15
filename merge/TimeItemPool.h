#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// A time item of the time-prop panel: a localisation key and its diamond price.
struct TimeItemData {
  int id = 0;
  std::string item;
  int diamond = 0;

  static bool FromJson(const nlohmann::json& j, TimeItemData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/TimeItemPool": a JSON object whose "timeItemDatas" holds the rows in sheet order.
struct TimeItemPool {
  std::vector<TimeItemData> timeItemDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/TimeItemPool";
  static bool Read(std::string_view text, TimeItemPool& out, std::string& error);
};

}  // namespace CompoundInterface
