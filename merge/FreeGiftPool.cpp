/*
 * Imports gift rows from a design sheet, replacing the whole output list. FromSheet has no failure
 * result of its own: it returns true and leaves the error text untouched.
 */
#include "merge/FreeGiftPool.h"

namespace CompoundInterface {

FreeGiftData FreeGiftData::FromSheetRow(const DataSheet::RowReader& row) {
  FreeGiftData data;
  data.level = row.Int("gun_level");
  data.randomLevel1 = row.Int("random_level_01");
  data.randomWeight = row.Percent("random_weight_01");
  data.randomLevel2 = row.Int("random_level_02");
  return data;
}

bool FreeGiftPool::FromSheet(const DataSheet::Sheet& sheet, FreeGiftPool& out, std::string& /*error*/) {
  out.freeGiftDatas = DataSheet::Rows<FreeGiftData>(sheet, "免费单位礼包", FreeGiftData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
