#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// One sign-in day and its diamonds.
struct SignInData {
  int checkdays = 0;
  int rewarddiamond = 0;

  static bool FromJson(const nlohmann::json& j, SignInData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/SignInPool": a JSON object whose "signInDatas" holds the rows in sheet order.
struct SignInPool {
  std::vector<SignInData> signInDatas;

  static constexpr std::string_view kAsset = "ComResources/Data/SignInPool";
  static bool Read(std::string_view text, SignInPool& out, std::string& error);
};

}  // namespace CompoundInterface
