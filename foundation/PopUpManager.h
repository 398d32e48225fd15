#pragma once

#include "engine/core/Component.h"

// Kept for the scenes that carry it; it does nothing.
class PopUpManager : public engine::Component {
 public:
  PopUpManager() = default;
  PopUpManager(const PopUpManager&) = default;

  void OnFirstFrame() override {}
};
