/*
 * Builds the gun list from the sheet: the whole-sheet import walks the row numbers from 0 up and
 * hands each row it finds to the single-row import, which reads the cells and looks up the
 * templates.
 */
#include "merge/BowsPool.h"

#include "engine/core/Templates.h"

namespace CompoundInterface {

Bow Bow::FromSheetRow(const DataSheet::RowReader& row) {
  Bow data;
  data.level = row.Int("gun_level");
  data.name = row.String("name");
  data.description = row.String("description");
  data.icon = engine::Templates::Get(kIconFolder + row.String("icon"));
  data.displayPrefab = engine::Templates::Get(row.String("display_prefab"));
  data.revenuecycle = row.Double("revenue_cycle");
  data.profitPerSecond = row.Double("profit_per_sec");
  data.totalPercycle = row.Double("cycle_revenue");
  data.mergeExp = row.Int("merge_exp");
  data.planePrice = row.String("gun_price");
  data.planePriceCoefficient = row.Float("plane_price_coefficient");
  data.diamondPrice = row.Int("diamond_price");
  data.diamondReward = row.Int("AD_reward_diamond");
  return data;
}

bool BowsPool::FromSheet(const DataSheet::Sheet& sheet, BowsPool& out, std::string& /*error*/) {
  const int count = static_cast<int>(sheet.size());
  // Sized up front so that an entry's index equals its row number. Numbers 0, 1 and 3 give three
  // entries: entry 2 is logged and stays a default Bow, and row 3 is not read.
  std::vector<Bow> bows(sheet.size());
  for (int i = 0; i < count; ++i) {
    auto it = sheet.find(i);
    if (it == sheet.end()) {
      DataSheet::LogMissingRow("单位数据", i);
      continue;
    }
    bows[static_cast<size_t>(i)] = Bow::FromSheetRow(DataSheet::RowReader(it->second, "单位数据", i));
  }
  out.allBows = std::move(bows);
  return true;
}

}  // namespace CompoundInterface
