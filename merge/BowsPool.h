#pragma once

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "merge/DataSheet.h"

namespace CompoundInterface {

// One gun of the unit sheet, with the templates of its icon, its 3D display and its effect.
struct Bow {
  static constexpr const char* kIconFolder = "ComResources/2DPrefabs/";

  int level = 0;
  std::string name;
  std::string description;
  engine::Ref<engine::Entity> icon;           // "ComResources/2DPrefabs/" + the "icon" cell
  engine::Ref<engine::Entity> displayPrefab;  // the path in the "display_prefab" cell
  engine::Ref<engine::Entity> effectPrefab;   // no column: set in the asset
  double revenuecycle = 0;
  double profitPerSecond = 0;
  double totalPercycle = 0;
  int mergeExp = 0;
  std::string planePrice;
  float planePriceCoefficient = 0.0f;
  int diamondPrice = 0;
  int diamondReward = 0;

  // The import of one sheet row (sheet "单位数据"); a template that is not registered stays null.
  static Bow FromSheetRow(const DataSheet::RowReader& row);
};

// The guns as a data asset, referenced by the shooting player's scene object and read by the
// in-fight gun carousel; no code loads it by path.
struct BowsPool {
  std::vector<Bow> allBows;

  // The import of a whole sheet: exactly the row count of entries, each filled from the row of its
  // number (a number missing from the sheet leaves its entry empty, logged).
  static bool FromSheet(const DataSheet::Sheet& sheet, BowsPool& out, std::string& error);
};

}  // namespace CompoundInterface
