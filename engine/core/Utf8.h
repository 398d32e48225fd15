#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 decoding and encoding, for the JSON writers and the text renderer.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;
  // Decodes the sequence at `i` and moves past it; an invalid or cut-short sequence (overlong,
  // surrogate, beyond U+10FFFF) yields U+FFFD and moves past one byte.
  static char32_t Next(std::string_view text, size_t& i);
  static void Append(std::string& out, char32_t codePoint);
  static std::string Encode(std::u32string_view codePoints);
  static std::u32string Decode(std::string_view text);
};

}  // namespace engine
