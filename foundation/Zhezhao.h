#pragma once

#include "engine/core/Component.h"

// An overlay that a scene button closes; closing it asks the ad wrapper for an interstitial.
class Zhezhao : public engine::Component {
 public:
  Zhezhao() = default;
  Zhezhao(const Zhezhao&) = default;

  // Hides the overlay and asks the ad wrapper of the loaded scenes for an interstitial.
  void CloseZhezhao();
};
