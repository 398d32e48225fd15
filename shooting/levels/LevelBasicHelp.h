#pragma once

#include "shooting/levels/LevelBasic.h"

// The plain wave object: prepare shows the barrier and makes the target its line's current one,
// active shows the target; both give what they show a constant black outline.
class LevelBasicHelp : public LevelBasic {
 public:
  LevelBasicHelp() = default;
  LevelBasicHelp(const LevelBasicHelp&) = default;

  void OnPrepare() override;
  // A target holder with an outline occluder under it keeps its outlines as they are.
  void OnActive() override;
  void OnExit() override {}
  void CutWave() override {}
  void LoadWave() override {}
};
