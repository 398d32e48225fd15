/*
 * Reads the free-gift table from JSON text: ReadTable() parses it, requires an array of objects
 * and runs FromJson() on each row in order.
 */
#include "foundation/FreeGiftInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

bool FreeGiftInfo::FromJson(const nlohmann::json& row, FreeGiftInfo& out, std::string_view where, std::string& error) {
  return TableJson::Text(row, "level", out.level, where, error) &&
         TableJson::Text(row, "randomLevel1", out.randomLevel1, where, error) &&
         TableJson::Text(row, "randomWeight", out.randomWeight, where, error) &&
         TableJson::Text(row, "randomLevel2", out.randomLevel2, where, error);
}

bool FreeGiftInfo::ReadTable(std::string_view text, std::vector<FreeGiftInfo>& rows, std::string& error) {
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  // Rows gather in a local vector, so a bad third row leaves the caller's `rows` as it was, not
  // two rows long.
  std::vector<FreeGiftInfo> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  rows = std::move(read);
  return true;
}
