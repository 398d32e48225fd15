#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One row of the gun table; row index = gun level - 1. Every value is text, parsed where it is used.
struct GunPropertyData {
  std::string name;
  std::string id;
  std::string power;
  std::string speed;
  std::string weight;
  std::string percent;
  std::string gunType;
  std::string revenuecycle;
  std::string profitPerSecond;
  std::string totalPercycle;
  std::string mergeExp;
  std::string planePrice;
  std::string planePriceCoefficient;
  std::string diamondPrice;
  std::string diamondReward;
  std::string resourceID;

  // The asset "Data/GunsProperty" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/GunsProperty";
  static bool FromJson(const nlohmann::json& row, GunPropertyData& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<GunPropertyData>& rows, std::string& error);
};
