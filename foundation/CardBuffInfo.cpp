/*
 * Reads the buff card table: ReadTable parses the text, checks its shape and hands each row to
 * FromJson, which copies six text fields.
 */
#include "foundation/CardBuffInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

bool CardBuffInfo::FromJson(const nlohmann::json& row, CardBuffInfo& out, std::string_view where, std::string& error) {
  // The chain stops at the first field that fails, so the error is about that field and later ones
  // are not read.
  return TableJson::Text(row, "id", out.id, where, error) && TableJson::Text(row, "name", out.name, where, error) &&
         TableJson::Text(row, "description", out.description, where, error) &&
         TableJson::Text(row, "price", out.price, where, error) &&
         TableJson::Text(row, "card1", out.card1, where, error) &&
         TableJson::Text(row, "discount", out.discount, where, error);
}

bool CardBuffInfo::ReadTable(std::string_view text, std::vector<CardBuffInfo>& rows, std::string& error) {
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  // Rows are read into a separate list and moved over at the end, so a bad row leaves the caller's
  // list as it was.
  std::vector<CardBuffInfo> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  rows = std::move(read);
  return true;
}
