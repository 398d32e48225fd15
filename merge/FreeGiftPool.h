#pragma once

#include <string>
#include <vector>

#include "merge/DataSheet.h"

namespace CompoundInterface {

// Free-gun choice per gun level (read by nothing; the game uses the JSON table "Data/FreeGiftInfo").
struct FreeGiftData {
  int level = 0;
  int randomLevel1 = 0;
  float randomWeight = 0.0f;
  int randomLevel2 = 0;

  // The import of one sheet row (sheet "免费单位礼包").
  static FreeGiftData FromSheetRow(const DataSheet::RowReader& row);
};

// The free-gun gift sheet as a data asset; no code loads it.
struct FreeGiftPool {
  std::vector<FreeGiftData> freeGiftDatas;

  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, FreeGiftPool& out, std::string& error);
};

}  // namespace CompoundInterface
