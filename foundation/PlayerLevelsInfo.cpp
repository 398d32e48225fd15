/*
 * Reads the player level table from JSON text, checking the whole array first and then filling one
 * row per object.
 */
#include "foundation/PlayerLevelsInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

bool PlayerLevelsInfo::FromJson(const nlohmann::json& row, PlayerLevelsInfo& out, std::string_view where,
                                std::string& error) {
  // The chain stops at the first field that fails, so the error is about that field; fields before
  // it are already written to out.
  return TableJson::Text(row, "playerLevel", out.playerLevel, where, error) &&
         TableJson::Text(row, "levelUpEXP", out.levelUpEXP, where, error) &&
         TableJson::Text(row, "maxSpace", out.maxSpace, where, error) &&
         TableJson::Text(row, "levelUpReward", out.levelUpReward, where, error) &&
         TableJson::Text(row, "rewardDiamond", out.rewardDiamond, where, error);
}

bool PlayerLevelsInfo::ReadTable(std::string_view text, std::vector<PlayerLevelsInfo>& rows, std::string& error) {
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  // Rows are read into a local vector, so a bad row leaves the caller's rows unchanged.
  std::vector<PlayerLevelsInfo> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  rows = std::move(read);
  return true;
}
