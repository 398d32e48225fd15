/*
 * Fills the reward-gun table from either of two sources: Read parses and checks the JSON asset,
 * while FromSheet maps sheet columns onto the same four fields. Read reports failure through its
 * result and error; FromSheet returns true in every case.
 */
#include "merge/AirDropPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool AirDropData::FromJson(const nlohmann::json& j, AirDropData& out, std::string_view where, std::string& error) {
  if (!TableJson::Int(j, "level", out.level, where, error)) return false;
  if (!TableJson::Int(j, "randomLevel1", out.randomLevel1, where, error)) return false;
  if (!TableJson::Float(j, "randomWeight", out.randomWeight, where, error)) return false;
  if (!TableJson::Int(j, "randomLevel2", out.randomLevel2, where, error)) return false;
  return true;
}

bool AirDropPool::Read(std::string_view text, AirDropPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // The order matters: each check relies on the one before it, and rows is still null until Array
  // has succeeded, so it may be dereferenced only in the last one.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "airDropDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  // Rows collect in a local pool first. If the third of ten rows is bad, out keeps its former
  // content.
  AirDropPool read;
  read.airDropDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!AirDropData::FromJson((*rows)[i], read.airDropDatas[i], TableJson::Where(kAsset, i), error)) return false;
  out = std::move(read);
  return true;
}

AirDropData AirDropData::FromSheetRow(const DataSheet::RowReader& row) {
  AirDropData data;
  data.level = row.Int("gun_level");
  data.randomLevel1 = row.Int("random_level_01");
  data.randomWeight = row.Percent("random_weight_01");
  data.randomLevel2 = row.Int("random_level_02");
  return data;
}

bool AirDropPool::FromSheet(const DataSheet::Sheet& sheet, AirDropPool& out, std::string& /*error*/) {
  out.airDropDatas = DataSheet::Rows<AirDropData>(sheet, "空投赠送", AirDropData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
