/*
 * Turns the level table's JSON text into level and wave records. Read tries the event parser first
 * and falls back to ReadTree, which goes down from the root to ListLevelData and then waveData.
 * Each step returns false at the first failure and leaves the reason in error, with where carrying
 * the position in the table.
 */
#include "shooting/levels/LevelData.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"
#include "shooting/levels/LevelTableSax.h"

namespace Class {

bool waveData::FromJson(const nlohmann::json& j, waveData& out, std::string_view where, std::string& error) {
  int type = 0;
  // TextOrNull needs somewhere to report a null; the flag is not looked at, as null and empty text
  // mean the same here.
  bool isNull = false;
  if (!TableJson::Int(j, "WaveType", type, where, error)) return false;
  // Checked before the cast, so that WaveType holds no number outside Common to None.
  if (type < static_cast<int>(GamEnum::WaveType::Common) || type > static_cast<int>(GamEnum::WaveType::None)) {
    error = std::string(where) + ": field \"WaveType\" " + std::to_string(type) + " is no wave type";
    return false;
  }
  out.WaveType = static_cast<GamEnum::WaveType>(type);
  // The chain stops at the first bad field, so error describes that one and the fields after it
  // keep their old values.
  return TableJson::Int(j, "wave", out.wave, where, error) &&
         TableJson::TextOrNull(j, "TargteName", out.TargteName, isNull, where, error) &&
         TableJson::TextOrNull(j, "BarrierName", out.BarrierName, isNull, where, error) &&
         TableJson::TextOrNull(j, "BossTargetName", out.BossTargetName, isNull, where, error) &&
         TableJson::Bool(j, "isBoss", out.isBoss, where, error) &&
         TableJson::Int(j, "MaxHP", out.MaxHP, where, error) && TableJson::Float(j, "speed", out.speed, where, error);
}

bool ListLevelData::FromJson(const nlohmann::json& j, ListLevelData& out, std::string_view where, std::string& error) {
  const nlohmann::json* waves = nullptr;
  if (!TableJson::Int(j, "Level", out.Level, where, error) ||
      !TableJson::Int(j, "sceneIndex", out.sceneIndex, where, error) ||
      !TableJson::Array(j, "waveDatas", waves, where, error))
    return false;
  std::string wavesWhere = std::string(where) + " waveDatas";
  if (!TableJson::RequireArrayOfObjects(*waves, wavesWhere, error)) return false;
  // Sized up front, so each row is filled in place and keeps the table's order.
  out.waveDatas.resize(waves->size());
  for (size_t i = 0; i < waves->size(); ++i)
    if (!waveData::FromJson((*waves)[i], out.waveDatas[i], TableJson::Where(wavesWhere, i), error)) return false;
  return true;
}

bool LevelData::Read(std::string_view text, LevelData& out, std::string& error) {
  // A good table is read straight from the parser's events; the tree reader explains a bad one.
  return LevelTableSax::Read(text, out) || ReadTree(text, out, error);
}

bool LevelData::ReadTree(std::string_view text, LevelData& out, std::string& error) {
  nlohmann::json root;
  // Points into root, which therefore has to outlive the loop below.
  const nlohmann::json* levels = nullptr;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "listLevelDatas", levels, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*levels, kAsset, error))
    return false;
  // Rows go into a local table that is moved to out only after the last one succeeds; a failure
  // halfway leaves out as it was.
  LevelData read;
  read.listLevelDatas.resize(levels->size());
  for (size_t i = 0; i < levels->size(); ++i)
    if (!ListLevelData::FromJson((*levels)[i], read.listLevelDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

}  // namespace Class
