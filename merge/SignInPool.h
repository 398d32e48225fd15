#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "merge/DataSheet.h"
#include "merge/PoolRows.h"

namespace CompoundInterface {

// One sign-in day and its diamonds.
struct SignInData {
  int checkdays = 0;
  int rewarddiamond = 0;

  static bool FromJson(const nlohmann::json& j, SignInData& out, std::string_view where, std::string& error);
  // The import of one sheet row (sheet "登录签到").
  static SignInData FromSheetRow(const DataSheet::RowReader& row);
};

// The data asset "ComResources/Data/SignInPool": a JSON object whose "signInDatas" holds the rows in sheet order.
struct SignInPool {
  std::vector<SignInData> signInDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/SignInPool";
  static bool Read(std::string_view text, SignInPool& out, std::string& error);
  // The import of a whole sheet: rows 0 .. count - 1 in order; an empty sheet gives an empty list.
  static bool FromSheet(const DataSheet::Sheet& sheet, SignInPool& out, std::string& error);

  // The row of a sign-in count (SaveDataCom.SignInTimes, 0..6); null outside the list.
  const SignInData* ForSignInTimes(int signInTimes) const { return PoolRows::At(signInDatas, signInTimes); }
};

}  // namespace CompoundInterface
