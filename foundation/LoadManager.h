#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

// The loading scene's loader: after 0.1 s of game time it loads GameManager.sceneName in the
// background with activation held back, and shows a percentage that stays at 0 until the load
// is complete, then counts up each frame; at 100 it lets the scene replace everything.
class LoadManager : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  engine::Ref<engine::ui::Text> ProgressSliderText;
  std::shared_ptr<engine::SceneLoad> _async;
  float nowProcess = 0;

  static constexpr float kWait = 0.1f;
  static constexpr float kSlowStep = 0.43f;
  static constexpr float kFastStep = 10.0f;

  void OnFirstFrame() override;
  void Update() override;

  // Copies the server's A/B answer into the save record (when one has arrived).
  void ConfigABTest();

  // "43.86%": two decimals and a percent sign.
  static std::string FormatProgress(float process);
  // The gun table variants that ship ("" is the plain table "Data/GunsProperty").
  static const std::vector<std::string>& ShippedGunTables();
  static bool IsShippedGunTable(std::string_view suffix);
};
