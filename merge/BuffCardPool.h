#pragma once

#include <string>
#include <vector>

#include "merge/DataSheet.h"

namespace CompoundInterface {

// One buff card of the store sheet: `card1` 1 is an income card, 2 a discount card; `discount` is the sheet's percent
// as it stands.
struct BuffCard {
  int id = 0;
  std::string name;
  std::string description;
  std::string costType;  // no column: stays empty
  std::string price;
  int card1 = 0;
  float discount = 0.0f;

  // The import of one sheet row (sheet "增益卡商店").
  static BuffCard FromSheetRow(const DataSheet::RowReader& row);
};

// The buff-card sheet as a data asset; the store panel holds it without reading it.
struct BuffCardPool {
  std::vector<BuffCard> allCards;

  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, BuffCardPool& out, std::string& error);
};

}  // namespace CompoundInterface
