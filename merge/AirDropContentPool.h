#pragma once

#include <string>
#include <vector>

#include "merge/DataSheet.h"

namespace CompoundInterface {

// Contents of the parachute gift per player level (read by nothing).
struct AirDropContentData {
  int playerlevel = 0;
  float randomweight = 0.0f;
  int incomeTime = 0;
  int cooldownTime = 0;

  // The import of one sheet row (sheet "降落伞礼包内容").
  static AirDropContentData FromSheetRow(const DataSheet::RowReader& row);
};

// The parachute gift sheet as a data asset; no code loads it.
struct AirDropContentPool {
  std::vector<AirDropContentData> airDropContentDatas;

  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, AirDropContentPool& out, std::string& error);
};

}  // namespace CompoundInterface
