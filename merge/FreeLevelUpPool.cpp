#include "merge/FreeLevelUpPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool FreeLevelUpData::FromJson(const nlohmann::json& j, FreeLevelUpData& out, std::string_view where,
                               std::string& error) {
  if (!TableJson::Int(j, "minuslevel", out.minuslevel, where, error)) return false;
  if (!TableJson::Float(j, "levelupchance", out.levelupchance, where, error)) return false;
  if (!TableJson::Int(j, "pluslevel", out.pluslevel, where, error)) return false;
  return true;
}

bool FreeLevelUpPool::Read(std::string_view text, FreeLevelUpPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "freeLevelUpDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  FreeLevelUpPool read;
  read.freeLevelUpDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!FreeLevelUpData::FromJson((*rows)[i], read.freeLevelUpDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

}  // namespace CompoundInterface
