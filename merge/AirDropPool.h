#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// Reward-gun choice per highest gun level; `randomWeight` (0..1) is the chance of `randomLevel1`.
struct AirDropData {
  int level = 0;
  int randomLevel1 = 0;
  float randomWeight = 0.0f;
  int randomLevel2 = 0;

  static bool FromJson(const nlohmann::json& j, AirDropData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "空投赠送").
  static AirDropData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/AirDropPool": a JSON object whose "airDropDatas" holds the rows in sheet order.
struct AirDropPool {
  std::vector<AirDropData> airDropDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/AirDropPool";
  static bool Read(std::string_view text, AirDropPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, AirDropPool& out, std::string& error);

  // The row of the highest gun level (1-based: row level - 1); null outside the list.
  const AirDropData* ForMaxGunLevel(int maxGunLevel) const {
    return PoolRows::At(airDropDatas, static_cast<int64_t>(maxGunLevel) - 1);
  }
};

}  // namespace CompoundInterface
