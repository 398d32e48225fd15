#pragma once

#include "engine/platform/JsonWriterBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

// The save record's JSON writer, called member by member: no white space; floating-point
// members as the shortest text that reads back to the same value, always with a decimal point
// for whole values below 1e15 ("1.0", "20000.0"), exponent form from 1e15 on and below 1e-4
// ("1E+25", "1E-05"), "-0.0" for negative zero; a non-finite value is written as 0.0 and logged;
// date-times as DateTime::ToIsoString; absent lists and strings as null.
class SaveJsonWriter : public JsonWriterBase {
 public:
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);
  void String(const std::optional<std::string>& value);
  void Date(const DateTime& value);

  // Members: key and value in one call.
  void Member(std::string_view name, bool value) { Key(name), Bool(value); }
  void Member(std::string_view name, int value) { Key(name), Int(value); }
  void Member(std::string_view name, int64_t value) { Key(name), Int(value); }
  void Member(std::string_view name, float value) { Key(name), Float(value); }
  void Member(std::string_view name, double value) { Key(name), Double(value); }
  void Member(std::string_view name, const char* value) { Key(name), String(std::string_view(value)); }
  void Member(std::string_view name, std::string_view value) { Key(name), String(value); }
  void Member(std::string_view name, const std::optional<std::string>& value) { Key(name), String(value); }
  void Member(std::string_view name, const DateTime& value) { Key(name), Date(value); }
  void Member(std::string_view name, const std::optional<std::vector<int>>& list);
  void Member(std::string_view name, const std::optional<std::vector<float>>& list);
  void Member(std::string_view name, const std::optional<std::vector<double>>& list);
  void Member(std::string_view name, const std::optional<std::vector<std::string>>& list);

  void Reset();

  // The number texts, or nullopt for a non-finite value.
  static std::optional<std::string> FormatFloat(float value);
  static std::optional<std::string> FormatDouble(double value);

 private:
  template <class T>
  void WriteNumber(T value);

  std::string key_;  // the last key, for the non-finite log line
};

}  // namespace engine
