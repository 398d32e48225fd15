#pragma once

#include <string>
#include <vector>

#include "foundation/GunPropertyData.h"
#include "foundation/MonoSingleton.h"

// Holds the gun table, read once per run from "Data/GunsProperty" followed by the save's table
// variant. Kept across scene changes.
class PropertyManager : public MonoSingleton<PropertyManager> {
 public:
  void OnCreate() override;

  // Reads the table unless it was read already. A missing or unreadable table throws
  // std::runtime_error naming the asset (and stays unread, so a later call tries again).
  void InitGunProp();
  // Row i (gun level - 1), reading the table first when needed; std::out_of_range outside it.
  const GunPropertyData& GetGunProp(int i);

  // The asset read for the save's current variant.
  static std::string GunTableAsset();

  bool _isInit = false;
  std::vector<GunPropertyData> GunPropList;
};
