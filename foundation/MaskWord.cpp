/*
 * Parses the banned-word table into rows, checking that the text is an array of objects and
 * stopping at the first row that fails.
 */
#include "foundation/MaskWord.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace Class {

bool MaskWord::FromJson(const nlohmann::json& row, MaskWord& out, std::string_view where, std::string& error) {
  return TableJson::Int(row, "Key", out.Key, where, error) && TableJson::Text(row, "Word", out.Word, where, error);
}

bool MaskWord::ReadTable(std::string_view text, std::vector<MaskWord>& rows, std::string& error) {
  nlohmann::json root;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireArrayOfObjects(root, kAsset, error))
    return false;
  // The caller's rows are replaced only after every row has been read, so a failure leaves them
  // unchanged.
  std::vector<MaskWord> read(root.size());
  for (size_t i = 0; i < root.size(); ++i)
    if (!FromJson(root[i], read[i], TableJson::Where(kAsset, i), error)) return false;
  rows = std::move(read);
  return true;
}

}  // namespace Class
