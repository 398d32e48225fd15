/*
 * Loads the gun table at creation, or on first use if that comes earlier, and hands out its rows
 * by index.
 */
#include "foundation/PropertyManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/SaveDataCom.h"
#include "foundation/TableAsset.h"

void PropertyManager::OnCreate() {
  MonoSingleton::OnCreate();
  GunPropList.clear();
  // Only an object without a parent is marked to be kept across scenes.
  if (!entity().transform().parent()) engine::KeepAcrossScenes(&entity());
  InitGunProp();
}

std::string PropertyManager::GunTableAsset() {
  // A save without a variant reads the plain asset name.
  const auto& variant = SaveDataCom::Instance().GunProp;
  return std::string(GunPropertyData::kAsset) + (variant ? *variant : std::string());
}

void PropertyManager::InitGunProp() {
  if (_isInit) return;
  const std::string asset = GunTableAsset();
  std::string text, error;
  std::vector<GunPropertyData> rows;
  // Reading goes into locals, so a failure leaves GunPropList and _isInit as they were.
  if (!TableAsset::Text(asset, text, error) || !GunPropertyData::ReadTable(text, rows, error)) {
    engine::Log::Error("PropertyManager: " + error);
    throw std::runtime_error(error);
  }
  GunPropList = std::move(rows);
  _isInit = true;
}

const GunPropertyData& PropertyManager::GetGunProp(int i) {
  if (!_isInit) InitGunProp();
  // The negative test comes first because -1 cast to size_t would be huge. With 30 rows, 0 to 29
  // pass.
  if (i < 0 || static_cast<size_t>(i) >= GunPropList.size())
    throw std::out_of_range("GetGunProp: row " + std::to_string(i) + " is outside the gun table of " +
                            std::to_string(GunPropList.size()) + " rows");
  return GunPropList[static_cast<size_t>(i)];
}
