/*
 * Reads the configure object field by field through small typed readers. Each reader accepts a
 * missing key and leaves its field alone, but a value of the wrong type stops the read with an
 * error naming the key.
 */
#include "foundation/ConfigData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

bool ReadBool(const nlohmann::json& o, const char* key, bool& out, std::string& error) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("configure.") + key + " is not a boolean";
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadText(const nlohmann::json& o, const char* key, std::optional<std::string>& out, std::string& error) {
  auto it = o.find(key);
  // Null counts as missing here, unlike in ReadBool and ReadInt, where it is an error.
  if (it == o.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("configure.") + key + " is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadInt(const nlohmann::json& o, const char* key, int& out, std::string& error) {
  auto it = o.find(key);
  if (it == o.end()) return true;
  const double d = it->is_number() ? it->get<double>() : std::nan("");
  // Whole values pass even when written as 3.0, while 2.5 and 2147483648 are refused. The range is
  // checked before the cast because converting an out-of-range double to int is undefined.
  if (!it->is_number() || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max()) {
    error = std::string("configure.") + key + " is not a 32-bit integer";
    return false;
  }
  out = static_cast<int>(d);
  return true;
}

}  // namespace

bool ConfigData::FromJson(const nlohmann::json& object, ConfigData& out, std::string& error) {
  if (!object.is_object()) {
    error = "configure is not an object";
    return false;
  }
  // Starts from a fresh ConfigData, so missing keys get its defaults rather than the old values in
  // out, and out changes only when every field was read.
  ConfigData read;
  if (!ReadBool(object, "rally", read.rally, error) || !ReadText(object, "trail", read.trail, error) ||
      !ReadText(object, "GunProp", read.GunProp, error) || !ReadBool(object, "BGM", read.BGM, error) ||
      !ReadInt(object, "arena", read.arena, error))
    return false;
  out = std::move(read);
  return true;
}
