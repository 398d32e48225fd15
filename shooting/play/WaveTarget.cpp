/*
 * Reads the gun tuning JSON into a local value, from the top-level numbers down to each wave and
 * its targets, and hands it over only when everything was read. The first failing check returns
 * false and leaves `out` untouched.
 */
#include "shooting/play/WaveTarget.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

bool WaveTarget::FromJson(std::string_view text, WaveTarget& out, std::string& error) {
  nlohmann::json j;
  const nlohmann::json* waves = nullptr;
  WaveTarget read;
  // The order matters: `||` stops at the first failure, so fields are read only from a parsed
  // object, and `waves` is dereferenced only after Array has succeeded.
  if (!TableJson::Parse(text, kAsset, j, error) || !TableJson::RequireObject(j, kAsset, error) ||
      !TableJson::Float(j, "lowInternal", read.lowInternal, kAsset, error) ||
      !TableJson::Float(j, "fastInternal", read.fastInternal, kAsset, error) ||
      !TableJson::Float(j, "atkRate", read.atkRate, kAsset, error) ||
      !TableJson::Int(j, "maxPower", read.maxPower, kAsset, error) ||
      !TableJson::Array(j, "Waves", waves, kAsset, error) || !TableJson::RequireArrayOfObjects(*waves, kAsset, error))
    return false;
  for (size_t i = 0; i < waves->size(); ++i) {
    // Carries the wave's index into the error text, and tWhere adds the target's, so a message can
    // point at the faulty element.
    std::string where = TableJson::Where(std::string(kAsset) + " Waves", i);
    const nlohmann::json* targets = nullptr;
    Class::waveTargets w;
    if (!TableJson::Int((*waves)[i], "waveRange", w.waveRange, where, error) ||
        !TableJson::Array((*waves)[i], "targets", targets, where, error) ||
        !TableJson::RequireArrayOfObjects(*targets, where + " targets", error))
      return false;
    for (size_t t = 0; t < targets->size(); ++t) {
      Class::waveTargetInfo info;
      std::string tWhere = TableJson::Where(where + " targets", t);
      if (!TableJson::Bool((*targets)[t], "isBoss", info.isBoss, tWhere, error) ||
          !TableJson::Int((*targets)[t], "MaxHP", info.MaxHP, tWhere, error))
        return false;
      w.targets.push_back(info);
    }
    read.Waves.push_back(std::move(w));
  }
  out = std::move(read);
  return true;
}
