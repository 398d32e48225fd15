#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/ConfigData.h"

// The configuration server's reply: {"configure": {...}}.
struct ReceiveData {
  std::optional<ConfigData> configure;

  // Nothing, with the reason, when the text is not such an object (never throws).
  static std::optional<ReceiveData> FromJson(std::string_view text, std::string& error);
};
