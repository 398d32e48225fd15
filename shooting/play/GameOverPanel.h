#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shooting/play/UIbBasicHelp.h"

// A plain end-of-level panel: the victory or the game-over picture, a tap on either reloads the
// level's scene. The game never opens it; it is kept for its panel kind.
class GameOverPanel : public UIbBasicHelp {
 public:
  engine::Ref<engine::Transform> OverImage;
  engine::Ref<engine::Transform> VictoryImage;

  GameOverPanel() = default;
  GameOverPanel(const GameOverPanel& other) : UIbBasicHelp(other) {}

  void OnFirstFrame() override;
  void ResetPnael() override;
  void EventAdd() override {}

 private:
  void Reload();
};
