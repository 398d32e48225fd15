/*
 * Reads the sign-in rewards from JSON or from a sheet. Read validates the document, converts its
 * elements with SignInData::FromJson and replaces the output only at the end; FromSheet assigns
 * what DataSheet::Rows returns. ForSignInTimes looks rows up by position, so their order decides
 * which reward a count gets.
 */
#include "merge/SignInPool.h"

#include <nlohmann/json.hpp>

#include "foundation/TableJson.h"

namespace CompoundInterface {

bool SignInData::FromJson(const nlohmann::json& j, SignInData& out, std::string_view where, std::string& error) {
  if (!TableJson::Int(j, "checkdays", out.checkdays, where, error)) return false;
  if (!TableJson::Int(j, "rewarddiamond", out.rewarddiamond, where, error)) return false;
  return true;
}

bool SignInPool::Read(std::string_view text, SignInPool& out, std::string& error) {
  nlohmann::json root;
  const nlohmann::json* rows = nullptr;
  // Array must succeed before `*rows` is used, as the pointer is null until then.
  if (!TableJson::Parse(text, kAsset, root, error) || !TableJson::RequireObject(root, kAsset, error) ||
      !TableJson::Array(root, "signInDatas", rows, kAsset, error) ||
      !TableJson::RequireArrayOfObjects(*rows, kAsset, error))
    return false;
  SignInPool read;
  read.signInDatas.resize(rows->size());
  // The first bad row fails the whole read, and the rows already converted are dropped with the
  // local pool.
  for (size_t i = 0; i < rows->size(); ++i)
    if (!SignInData::FromJson((*rows)[i], read.signInDatas[i], TableJson::Where(kAsset, i), error)) return false;
  out = std::move(read);
  return true;
}

SignInData SignInData::FromSheetRow(const DataSheet::RowReader& row) {
  SignInData data;
  data.checkdays = row.Int("check_in_days");
  data.rewarddiamond = row.Int("reward_diamond");
  return data;
}

bool SignInPool::FromSheet(const DataSheet::Sheet& sheet, SignInPool& out, std::string& /*error*/) {
  out.signInDatas = DataSheet::Rows<SignInData>(sheet, "登录签到", SignInData::FromSheetRow);
  return true;
}

}  // namespace CompoundInterface
