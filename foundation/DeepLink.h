#pragma once

#include "engine/core/Component.h"

// Keeps its object across scene loads; a second one removes itself, so scene reloads do not
// pile up kept objects.
class DeepLink : public engine::Component {
 public:
  DeepLink() = default;
  DeepLink(const DeepLink&) = default;
  void OnCreate() override;
};
