/*
 * Loads the achievement table from JSON text or from a data sheet and decides whether a row's
 * reward can be claimed. Both loaders fill the same AchievementData fields, though the sheet uses
 * other column names for some of them. Claimable then works on the loaded rows together with
 * progress lists the caller passes in.
 */
#include "merge/AchievementPool.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool AchievementData::FromJson(const nlohmann::json& j, AchievementData& out, std::string_view where,
                               std::string& error) {
  // Reading stops at the first field that fails, leaving earlier fields already written to out;
  // AchievementPool::Read therefore parses into a local pool.
  if (!TableJson::Int(j, "id", out.id, where, error)) return false;
  if (!TableJson::Text(j, "efforDesc", out.efforDesc, where, error)) return false;
  if (!TableJson::Int(j, "unlockLevel", out.unlockLevel, where, error)) return false;
  if (!TableJson::Int(j, "diamond", out.diamond, where, error)) return false;
  if (!TableJson::Text(j, "name", out.name, where, error)) return false;
  if (!TableJson::Int(j, "getNum", out.getNum, where, error)) return false;
  if (!TableJson::Int(j, "starNum", out.starNum, where, error)) return false;
  return true;
}

bool AchievementPool::Read(std::string_view text, AchievementPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "achievementDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  // The caller's pool is replaced only after every row has been read, so a failure leaves it as it
  // was.
  AchievementPool read;
  read.achievementDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!AchievementData::FromJson((*rows)[i], read.achievementDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

AchievementData AchievementData::FromSheetRow(const DataSheet::RowReader& row) {
  AchievementData data;
  data.id = row.Int("id");
  data.efforDesc = row.String("effort_desc");
  data.unlockLevel = row.Int("accept_gun_level");
  data.diamond = row.Int("diamond");
  data.name = row.String("effort_name");
  data.getNum = row.Int("getNum");
  data.starNum = row.Int("starNum");
  return data;
}

bool AchievementPool::FromSheet(const DataSheet::Sheet& sheet, AchievementPool& out, std::string& /*error*/) {
  out.achievementDatas = DataSheet::Rows<AchievementData>(sheet, "成就", AchievementData::FromSheetRow);
  return true;
}

// The row indexes both the table and got, while counts is indexed by unlockLevel minus 1. With
// unlockLevel 3 and getNum 5, counts[2] must be at least 5 and got[row] must not be 1.
bool AchievementPool::Claimable(size_t row, const std::vector<int>& counts, const std::vector<int>& got) const {
  if (row >= achievementDatas.size() || row >= got.size()) return false;
  const AchievementData& a = achievementDatas[row];
  // Widening before the subtraction keeps the lowest int from overflowing; an unlockLevel of 0
  // gives -1 and is refused below.
  const int64_t level = static_cast<int64_t>(a.unlockLevel) - 1;
  if (a.getNum <= 0 || level < 0 || level >= static_cast<int64_t>(counts.size())) return false;
  return got[row] != 1 && counts[static_cast<size_t>(level)] >= a.getNum;
}

}  // namespace CompoundInterface
