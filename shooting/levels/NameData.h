#pragma once

#include <string>

#include "engine/core/Component.h"

// The name under which the reaction of a shot piece is registered.
class NameData : public engine::Component {
 public:
  std::string NNAME;

  const std::string& NAME() const { return NNAME; }
  void NAME(const std::string& value) { NNAME = value; }
};
