#include "merge/BuffCardPool.h"

#include "engine/core/Log.h"

namespace CompoundInterface {

BuffCard BuffCard::FromSheetRow(const DataSheet::RowReader& row) {
  BuffCard data;
  data.id = row.Int("id");
  data.name = row.String("name");
  data.description = row.String("effect");
  data.price = row.String("coin_price");
  data.card1 = row.Int("card1");
  data.discount = row.Float("discount");
  // The designers check the card kinds in the log while importing.
  engine::GameLog::Error(std::to_string(data.card1));
  return data;
}

bool BuffCardPool::FromSheet(const DataSheet::Sheet& sheet, BuffCardPool& out, std::string& /*error*/) {
  out.allCards = DataSheet::Rows<BuffCard>(sheet, "增益卡商店", BuffCard::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
