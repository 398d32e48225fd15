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
  static constexpr std::pair<char, double> kScales[] = {{'K', 1000.0},
                                                        {'M', 1000000.0},
                                                        {'B', 1e9},
                                                        {'T', 999999995904.0},
                                                        {'P', 999999986991104.0},
                                                        {'E', 9.999999843067494e17},
                                                        {'Z', 1.0000000200408773e21},
                                                        {'Y', 1.0000000138484279e24}};
  for (auto [letter, scale] : kScales)
    if (text.find(letter) != std::string_view::npos) {
      auto v = WholeDouble(text.substr(0, text.size() - 1));
      if (!v) return std::nullopt;
      return scale * *v;
    }
  return WholeDouble(text);
}

// The suffix letter of a price text, or 0 for a plain number.
inline char PriceSuffix(std::string_view text) {
  return !text.empty() && std::string_view("KMBTPEZY").find(text.back()) != std::string_view::npos ? text.back() : 0;
}

}  // namespace data_test
