/*
 * Turns the speed-up sheet into time bands, with FromSheet passing FromSheetRow to DataSheet::Rows
 * for the conversion.
 */
#include "merge/SpeedTimePool.h"

namespace CompoundInterface {

SpeedTimeData SpeedTimeData::FromSheetRow(const DataSheet::RowReader& row) {
  SpeedTimeData data;
  data.minTime = row.Float("speed_up_min_time");
  data.maxTime = row.Float("speed_up_max_time");
  data.diamondPrice = row.Int("diamond_price");
  data.freeTime = row.Float("free_time");
  data.mulitiple = row.Float("multiple");
  return data;
}

// Overwrites any earlier list and leaves `error` as it was.
bool SpeedTimePool::FromSheet(const DataSheet::Sheet& sheet, SpeedTimePool& out, std::string& /*error*/) {
  out.speedTimeDatas = DataSheet::Rows<SpeedTimeData>(sheet, "加速时间", SpeedTimeData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
