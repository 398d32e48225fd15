/*
 * Reads the localisation table by checking the JSON's overall shape first and then filling one
 * record per row, stopping at the first bad field.
 */
#include "foundation/StrLanguage.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace Class {

bool StrLanguage::FromJson(const nlohmann::json& row, StrLanguage& out, std::string_view where, std::string& error) {
  return TableJson::Text(row, "key", out.key, where, error) && TableJson::Text(row, "CH", out.CH, where, error) &&
         TableJson::Text(row, "EN", out.EN, where, error);
}

bool StrLanguage::ReadTable(std::string_view text, std::vector<StrLanguage>& rows, std::string& error) {
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  // Rows are built aside and moved out only when the last one has passed, so a failed read leaves
  // the caller's list as it was.
  std::vector<StrLanguage> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  rows = std::move(read);
  return true;
}

}  // namespace Class
