#pragma once

#include <functional>

#include "engine/core/Component.h"

// An overlay that a scene button closes; closing it asks for an interstitial ad.
class Zhezhao : public engine::Component {
 public:
  Zhezhao() = default;
  Zhezhao(const Zhezhao&) = default;

  // Hides the overlay and asks for an interstitial.
  void CloseZhezhao();

  // How the interstitial is asked for. The default shows the platform SDK's interstitial when
  // one is ready; the game may route it through its ad wrapper (an empty hook puts the default back).
  static void SetInterstitialHook(std::function<void()> hook);
};
