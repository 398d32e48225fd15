#pragma once

#include <vector>

#include "engine/core/Ref.h"

class LevelBasic;

// One lane of the arena loader: how many waves it has made and its live wave objects, oldest first.
struct Wave_LevelBasicInfo {
  int wave = 1;
  std::vector<engine::Ref<LevelBasic>> levelBasics;
};
