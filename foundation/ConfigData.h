#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// The configuration server's A/B answer. Keys are matched by exact name; a missing key leaves
// false, none or 0.
struct ConfigData {
  bool rally = false;
  std::optional<std::string> trail;  // "first_offset_interval"
  std::optional<std::string> GunProp;
  bool BGM = false;
  int arena = 0;

  // False with the reason when a member holds a value of the wrong kind.
  static bool FromJson(const nlohmann::json& object, ConfigData& out, std::string& error);
};
