/*
 * Builds the lucky wheel's rows from either of two inputs. Read takes JSON text, checks its outer
 * shape and passes each array element to LuckyWheelData::FromJson, while FromSheet has
 * DataSheet::Rows build the list through FromSheetRow. Read works on a local pool, so a failed
 * read leaves the caller's pool as it was.
 */
#include "merge/LuckyWheelPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

// Stops at the first field that fails, so `out` may be left half filled; Read therefore passes
// rows of its own local pool.
bool LuckyWheelData::FromJson(const nlohmann::json& j, LuckyWheelData& out, std::string_view where,
                              std::string& error) {
  if (!TableJson::Int(j, "id", out.id, where, error)) return false;
  if (!TableJson::Text(j, "reward", out.reward, where, error)) return false;
  if (!TableJson::Text(j, "prize", out.prize, where, error)) return false;
  if (!TableJson::Int(j, "probability", out.probability, where, error)) return false;
  return true;
}

bool LuckyWheelPool::Read(std::string_view text, LuckyWheelPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // The order matters: `rows` starts null and is dereferenced only once Array has succeeded.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "luckyWheelDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  LuckyWheelPool read;
  read.luckyWheelDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!LuckyWheelData::FromJson((*rows)[i], read.luckyWheelDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

LuckyWheelData LuckyWheelData::FromSheetRow(const DataSheet::RowReader& row) {
  LuckyWheelData data;
  data.id = row.Int("id");
  // `reward` has no column: it is set in the data asset itself.
  data.prize = row.String("prize");
  data.probability = row.Int("probability");
  return data;
}

// Reports no failure through its result: `error` is left untouched.
bool LuckyWheelPool::FromSheet(const DataSheet::Sheet& sheet, LuckyWheelPool& out, std::string& /*error*/) {
  out.luckyWheelDatas = DataSheet::Rows<LuckyWheelData>(sheet, "幸运转盘", LuckyWheelData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
