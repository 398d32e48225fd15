/*
 * Reads the offline income bands and picks the one that applies to a time away. Rows come from
 * JSON through Read and FromJson, or from a sheet through FromSheet and FromSheetRow, and BandFor
 * then searches them in list order. Read fills a local pool and hands it over only when every row
 * has been read.
 */
#include "merge/OfflineIncomePool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool OfflineIncomeData::FromJson(const nlohmann::json& j, OfflineIncomeData& out, std::string_view where,
                                 std::string& error) {
  if (!TableJson::Int(j, "id", out.id, where, error)) return false;
  if (!TableJson::Float(j, "minTime", out.minTime, where, error)) return false;
  if (!TableJson::Float(j, "maxTime", out.maxTime, where, error)) return false;
  if (!TableJson::Float(j, "multiple", out.multiple, where, error)) return false;
  return true;
}

bool OfflineIncomePool::Read(std::string_view text, OfflineIncomePool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // Each check relies on the one before it; `rows` may be dereferenced only after Array has
  // succeeded.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "offlineIncomeDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  OfflineIncomePool read;
  read.offlineIncomeDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!OfflineIncomeData::FromJson((*rows)[i], read.offlineIncomeDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

// Sheet columns are named differently from the JSON fields: `multiple` comes from
// "revenue_multiple".
OfflineIncomeData OfflineIncomeData::FromSheetRow(const DataSheet::RowReader& row) {
  OfflineIncomeData data;
  data.id = row.Int("id");
  data.minTime = row.Float("min_time");
  data.maxTime = row.Float("max_time");
  data.multiple = row.Float("revenue_multiple");
  return data;
}

bool OfflineIncomePool::FromSheet(const DataSheet::Sheet& sheet, OfflineIncomePool& out, std::string& /*error*/) {
  out.offlineIncomeDatas = DataSheet::Rows<OfflineIncomeData>(sheet, "离线收益", OfflineIncomeData::FromSheetRow);
  return true;
}

const OfflineIncomeData* OfflineIncomePool::BandFor(double seconds) const {
  // Outside every band (past the highest, or in a gap) the time is paid at the band just below
  // it; short of every band nothing is paid.
  const OfflineIncomeData* below = nullptr;
  // The list need not be sorted: the first band containing the time wins, and otherwise the ended
  // band with the greatest maxTime. With bands 0-60, 60-120 and 200-300, 60 seconds gives the
  // second, 150 falls in the gap and also gives the second, and 500 gives the third.
  for (const OfflineIncomeData& band : offlineIncomeDatas) {
    if (band.minTime <= seconds && seconds < band.maxTime) return &band;
    if (band.maxTime <= seconds && (!below || band.maxTime > below->maxTime)) below = &band;
  }
  return below;
}

}  // namespace CompoundInterface
