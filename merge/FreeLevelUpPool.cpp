/*
 * Fills the free-upgrade rows by two routes, JSON asset text or a design sheet, with the same
 * three fields per row. Row order matters because ForBoughtGun looks rows up by position: with a
 * first coinsBuy entry of 10 and bought id 8, it takes row 1.
 */
#include "merge/FreeLevelUpPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool FreeLevelUpData::FromJson(const nlohmann::json& j, FreeLevelUpData& out, std::string_view where,
                               std::string& error) {
  if (!TableJson::Int(j, "minuslevel", out.minuslevel, where, error)) return false;
  if (!TableJson::Float(j, "levelupchance", out.levelupchance, where, error)) return false;
  if (!TableJson::Int(j, "pluslevel", out.pluslevel, where, error)) return false;
  return true;
}

bool FreeLevelUpPool::Read(std::string_view text, FreeLevelUpPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // The chain stops at the first failed check, so rows is dereferenced only after Array has
  // succeeded.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "freeLevelUpDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  // Rows go into a local pool first, so a bad row returns false and leaves out as it was.
  FreeLevelUpPool read;
  read.freeLevelUpDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!FreeLevelUpData::FromJson((*rows)[i], read.freeLevelUpDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

FreeLevelUpData FreeLevelUpData::FromSheetRow(const DataSheet::RowReader& row) {
  FreeLevelUpData data;
  data.minuslevel = row.Int("minus_level");
  data.levelupchance = row.Percent("freelevelup_chance");
  data.pluslevel = row.Int("plus_level");
  return data;
}

bool FreeLevelUpPool::FromSheet(const DataSheet::Sheet& sheet, FreeLevelUpPool& out, std::string& /*error*/) {
  out.freeLevelUpDatas = DataSheet::Rows<FreeLevelUpData>(sheet, "购买单位免费升级", FreeLevelUpData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
