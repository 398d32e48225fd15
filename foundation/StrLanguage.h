#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Class {

// One localisation row: a key with its Chinese and English texts.
struct StrLanguage {
  std::string key;
  std::string CH;
  std::string EN;

  // The asset "Data/StrLanguage" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/StrLanguage";
  static bool FromJson(const nlohmann::json& row, StrLanguage& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<StrLanguage>& rows, std::string& error);
};

}  // namespace Class
