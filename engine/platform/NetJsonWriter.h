#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonWriterBase.h"

namespace engine {

// The compact JSON writer of the network messages: no white space, members in the order
// written; strings escape '"' '\\' \b \t \n \f \r with a backslash and every other character
// below 32 or above 126 as \uXXXX (upper-case hex, one escape per UTF-16 unit; a byte that is
// not valid UTF-8 reads as U+FFFD); numbers as plain decimal integers.
class NetJsonWriter : public JsonWriterBase {
 public:
  void Key(std::string_view name);
  void String(std::string_view value);
  void Int(int64_t value);
  void Bool(bool value);
  void Null();

  void Member(std::string_view name, std::string_view value) { Key(name), String(value); }
  void Member(std::string_view name, const char* value) { Key(name), String(value); }
  void Member(std::string_view name, int value) { Key(name), Int(value); }
  void Member(std::string_view name, int64_t value) { Key(name), Int(value); }
  void Member(std::string_view name, bool value) { Key(name), Bool(value); }

  void Reset();

  static std::string Quote(std::string_view text);
};

}  // namespace engine
