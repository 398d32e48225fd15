/*
 * Turns the level table's JSON text into level data; the overload without arguments fetches the
 * asset's text, hands it to the other one and logs the error when either step fails.
 */
#include "shooting/levels/LevelTable.h"

#include "engine/core/Log.h"
#include "foundation/TableAsset.h"

std::optional<Class::LevelData> GetWaveDataJsonToObject(const std::string& text, std::string& error) {
  Class::LevelData table;
  if (!Class::LevelData::Read(text, table, error)) return std::nullopt;
  return table;
}

std::optional<Class::LevelData> GetWaveDataJsonToObject() {
  std::string text, error;
  std::optional<Class::LevelData> table;
  if (TableAsset::Text(Class::LevelData::kAsset, text, error)) table = GetWaveDataJsonToObject(text, error);
  if (!table) engine::Log::Error("GetWaveDataJsonToObject: " + error);
  return table;
}
