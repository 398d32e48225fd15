/*
 * Turns the player-level sheet into records, with FromSheet passing FromSheetRow to
 * DataSheet::Rows as the converter for a row.
 */
#include "merge/PlayerLevelData.h"

namespace CompoundInterface {

PlayerLevelInfo PlayerLevelInfo::FromSheetRow(const DataSheet::RowReader& row) {
  PlayerLevelInfo data;
  data.playerLevel = row.Int("user_level");
  data.levelUpEXP = row.Int("level_up_exp");
  data.MaxSpace = row.Int("max_space");
  data.levelUpReward = row.String("level_up_reward");
  data.rewardDiamond = row.Int("reward_diamond");
  return data;
}

// Replaces the whole list instead of appending, and leaves `error` untouched.
bool PlayerLevelData::FromSheet(const DataSheet::Sheet& sheet, PlayerLevelData& out, std::string& /*error*/) {
  out.playerLevelDatas = DataSheet::Rows<PlayerLevelInfo>(sheet, "玩家等级", PlayerLevelInfo::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
