#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Class {

// One banned-word pattern (a regular expression) of the player-name check.
struct MaskWord {
  int Key = 0;
  std::string Word;

  // The asset "Data/MaskWord" holds a JSON array of these rows.
  static constexpr std::string_view kAsset = "Data/MaskWord";
  static bool FromJson(const nlohmann::json& row, MaskWord& out, std::string_view where, std::string& error);
  // Every row of a table text; false with a message naming the row and field otherwise.
  static bool ReadTable(std::string_view text, std::vector<MaskWord>& rows, std::string& error);
};

}  // namespace Class
