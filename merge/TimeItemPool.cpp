/*
 * Fills the time-item price list from either of two sources, JSON text or a data sheet, into the
 * same row type. Both routes keep the source order, which lookups by row position rely on. The
 * JSON route checks each field and stops at the first failure, while the sheet route converts the
 * rows and reports success.
 */
#include "merge/TimeItemPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool TimeItemData::FromJson(const nlohmann::json& j, TimeItemData& out, std::string_view where, std::string& error) {
  if (!TableJson::Int(j, "id", out.id, where, error)) return false;
  if (!TableJson::Text(j, "item", out.item, where, error)) return false;
  if (!TableJson::Int(j, "diamond", out.diamond, where, error)) return false;
  return true;
}

bool TimeItemPool::Read(std::string_view text, TimeItemPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "timeItemDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  // Rows are parsed into a local pool and moved out only after the last one succeeds, so a failure
  // leaves the caller's `out` as it was.
  TimeItemPool read;
  read.timeItemDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!TimeItemData::FromJson((*rows)[i], read.timeItemDatas[i], TableJson::Where(kAsset, i), error)) return false;
  out = std::move(read);
  return true;
}

TimeItemData TimeItemData::FromSheetRow(const DataSheet::RowReader& row) {
  TimeItemData data;
  data.id = row.Int("id");
  data.item = row.String("item");
  // The sheet calls this column "diamond_price", whereas the JSON key for the same field is
  // "diamond".
  data.diamond = row.Int("diamond_price");
  return data;
}

bool TimeItemPool::FromSheet(const DataSheet::Sheet& sheet, TimeItemPool& out, std::string& /*error*/) {
  out.timeItemDatas = DataSheet::Rows<TimeItemData>(sheet, "时间道具", TimeItemData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
