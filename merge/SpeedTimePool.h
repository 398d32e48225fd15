#pragma once

#include <string>
#include <vector>

#include "merge/DataSheet.h"

namespace CompoundInterface {

// A speed-up time band with its price (read by nothing).
struct SpeedTimeData {
  float minTime = 0.0f;
  float maxTime = 0.0f;
  int diamondPrice = 0;
  float freeTime = 0.0f;
  float mulitiple = 0.0f;

  // The import of one sheet row (sheet "加速时间").
  static SpeedTimeData FromSheetRow(const DataSheet::RowReader& row);
};

// The speed-up sheet as a data asset; no code loads it.
struct SpeedTimePool {
  std::vector<SpeedTimeData> speedTimeDatas;

  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, SpeedTimePool& out, std::string& error);
};

}  // namespace CompoundInterface
