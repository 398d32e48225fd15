#pragma once

// Small helpers of the shipped-data tests: reading an asset file and the number rules the game
// applies to table texts.
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "merge/PriceScales.h"

namespace data_test {

inline std::string AssetText(std::string_view path) {
  std::ifstream in(std::string(ZARNOK_SOURCE_DIR) + "/assets/" + std::string(path) + ".json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A whole-text decimal number (what the platform's parser accepts, nothing left over).
inline std::optional<double> WholeDouble(std::string_view text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

inline std::optional<long long> WholeInt(std::string_view text) {
  long long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// The price reader's rule: the first scale letter found (K, M, B, T, P, E, Z, Y, in that order)
// scales the number made of the text without its last character; without a letter the whole text.
inline std::optional<double> PriceValue(std::string_view text) {
  for (const PriceScale& scale : kPriceScales)
    if (text.find(scale.letter) != std::string_view::npos) {
      auto v = WholeDouble(text.substr(0, text.size() - 1));
      if (!v) return std::nullopt;
      return scale.factor * *v;
    }
  return WholeDouble(text);
}

// The suffix letter of a price text, or 0 for a plain number.
inline char PriceSuffix(std::string_view text) {
  return !text.empty() && std::string_view("KMBTPEZY").find(text.back()) != std::string_view::npos ? text.back() : 0;
}

}  // namespace data_test
