#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One buff card: `card1` 1 is an income card, 2 a discount card (all text).
struct CardBuffInfo {
  std::string id;
  std::string name;
  std::string description;
  std::string price;
  std::string card1;
  std::string discount;

  // The asset "Data/CardBuffInfo" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/CardBuffInfo";
  static bool FromJson(const nlohmann::json& row, CardBuffInfo& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<CardBuffInfo>& rows, std::string& error);
};
