/*
 * Reads the configuration reply in two stages: the outer object here, the "configure" member
 * through ConfigData. An absent or null member succeeds with configure left empty.
 */
#include "foundation/ReceiveData.h"

#include <nlohmann/json.hpp>

std::optional<ReceiveData> ReceiveData::FromJson(std::string_view text, std::string& error) {
  // The false turns parse exceptions off, so bad text comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "the reply is not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the reply is not a JSON object";
    return std::nullopt;
  }
  ReceiveData data;
  auto it = root.find("configure");
  if (it != root.end() && !it->is_null()) {
    ConfigData configure;
    if (!ConfigData::FromJson(*it, configure, error)) return std::nullopt;
    data.configure = std::move(configure);
  }
  return data;
}
