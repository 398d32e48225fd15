#include "merge/OfflineIncomePool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool OfflineIncomeData::FromJson(const nlohmann::json& j, OfflineIncomeData& out, std::string_view where,
                                 std::string& error) {
  if (!TableJson::Int(j, "id", out.id, where, error)) return false;
  if (!TableJson::Float(j, "minTime", out.minTime, where, error)) return false;
  if (!TableJson::Float(j, "maxTime", out.maxTime, where, error)) return false;
  if (!TableJson::Float(j, "multiple", out.multiple, where, error)) return false;
  return true;
}

bool OfflineIncomePool::Read(std::string_view text, OfflineIncomePool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "offlineIncomeDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  OfflineIncomePool read;
  read.offlineIncomeDatas.resize(rows->size());
  for (size_t i = 0; i < rows->size(); ++i)
    if (!OfflineIncomeData::FromJson((*rows)[i], read.offlineIncomeDatas[i], TableJson::Where(kAsset, i), error))
      return false;
  out = std::move(read);
  return true;
}

}  // namespace CompoundInterface
