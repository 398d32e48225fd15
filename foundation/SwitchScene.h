#pragma once

#include "engine/core/Component.h"

// The first scene's switch: names "demo" as the scene to load and adds the loading scene on
// top, so the first scene stays underneath until "demo" replaces both.
class SwitchScene : public engine::Component {
 public:
  static constexpr const char* kLoadingScene = "LoadingScene";
  void OnFirstFrame() override;
};
