#pragma once

#include <string>
#include <vector>

#include "merge/DataSheet.h"

namespace CompoundInterface {

// One player level as a value record (read by nothing; the game uses the JSON table "Data/PlayerLevelsInfo").
struct PlayerLevelInfo {
  int playerLevel = 0;
  int levelUpEXP = 0;
  int MaxSpace = 0;
  std::string levelUpReward;
  int rewardDiamond = 0;

  // The import of one sheet row (sheet "玩家等级").
  static PlayerLevelInfo FromSheetRow(const DataSheet::RowReader& row);
};

// The player-level sheet as a data asset; no code loads it.
struct PlayerLevelData {
  std::vector<PlayerLevelInfo> playerLevelDatas;

  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, PlayerLevelData& out, std::string& error);
};

}  // namespace CompoundInterface
