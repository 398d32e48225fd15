/*
 * Reads the daily gift table: the text is parsed, its root checked to be an array of objects, and
 * each row read by FromJson(), with the caller's vector replaced only after the last row succeeds.
 */
#include "foundation/DailyAdGift.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace Class {

bool DailyAdGift::FromJson(const nlohmann::json& row, DailyAdGift& out, std::string_view where, std::string& error) {
  // && ends at the first bad field, leaving the fields read before it in `out`.
  return TableJson::Int(row, "index", out.index, where, error) &&
         TableJson::Text(row, "RewardType", out.RewardType, where, error) &&
         TableJson::Int(row, "RewardNum", out.RewardNum, where, error);
}

bool DailyAdGift::ReadTable(std::string_view text, std::vector<DailyAdGift>& rows, std::string& error) {
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  std::vector<DailyAdGift> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  rows = std::move(read);
  return true;
}

}  // namespace Class
