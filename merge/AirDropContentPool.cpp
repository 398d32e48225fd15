/*
 * Turns parachute-gift sheet rows into records, one named column per field, with the weight read
 * as a percentage.
 */
#include "merge/AirDropContentPool.h"

namespace CompoundInterface {

AirDropContentData AirDropContentData::FromSheetRow(const DataSheet::RowReader& row) {
  AirDropContentData data;
  data.playerlevel = row.Int("bonusplane_maxlevel");
  data.randomweight = row.Percent("random_weight_02");
  data.incomeTime = row.Int("incomeTime");
  data.cooldownTime = row.Int("cooldownTime");
  return data;
}

// Replaces the whole list in out; the result is true in every case and error stays untouched.
bool AirDropContentPool::FromSheet(const DataSheet::Sheet& sheet, AirDropContentPool& out, std::string& /*error*/) {
  out.airDropContentDatas =
      DataSheet::Rows<AirDropContentData>(sheet, "降落伞礼包内容", AirDropContentData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
