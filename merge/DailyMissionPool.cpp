/*
 * Builds the list of daily missions in two ways: Read takes the JSON data asset, FromSheet the
 * designers' sheet at import. The JSON path is strict and stops at the first wrong field with an
 * error text, while the sheet path is lenient and fills missing columns with defaults. Both keep
 * the order of the rows.
 */
#include "merge/DailyMissionPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool DailyMissionData::FromJson(const nlohmann::json& j, DailyMissionData& out, std::string_view where,
                                std::string& error) {
  if (!TableJson::Int(j, "id", out.id, where, error)) return false;
  if (!TableJson::Text(j, "taskDesc", out.taskDesc, where, error)) return false;
  if (!TableJson::Int(j, "unlockLevel", out.unlockLevel, where, error)) return false;
  if (!TableJson::Int(j, "award", out.award, where, error)) return false;
  if (!TableJson::Int(j, "diamond", out.diamond, where, error)) return false;
  return true;
}

bool DailyMissionPool::Read(std::string_view text, DailyMissionPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // The order matters: each check relies on the one before, and || stops at the first failure with
  // its error in place.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "dailyMissionDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  DailyMissionPool read;
  read.dailyMissionDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!DailyMissionData::FromJson((*rows)[i], read.dailyMissionDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  // Handed over only now, because FromJson may leave a row partly filled; a failed read keeps the
  // caller's list as it was.
  out = std::move(read);
  return true;
}

DailyMissionData DailyMissionData::FromSheetRow(const DataSheet::RowReader& row) {
  DailyMissionData data;
  data.id = row.Int("id");
  data.taskDesc = row.String("task_desc");
  data.unlockLevel = row.Int("accept_user_level");
  data.award = row.Int("award");
  data.diamond = row.Int("diamond");
  return data;
}

bool DailyMissionPool::FromSheet(const DataSheet::Sheet& sheet, DailyMissionPool& out, std::string& /*error*/) {
  // Rows skips missing row numbers, so a position in this list need not be the sheet's row number.
  out.dailyMissionDatas = DataSheet::Rows<DailyMissionData>(sheet, "每日任务", DailyMissionData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
