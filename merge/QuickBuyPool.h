#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace CompoundInterface {

// Buy candidates per highest gun level: coin and diamond levels (highest first) and the video gift level.
struct QuickBuyData {
  int level = 0;
  std::vector<int> diamondBuy;
  std::vector<int> coinsBuy;
  int AdGift = 0;

  static bool FromJson(const nlohmann::json& j, QuickBuyData& out, std::string_view where, std::string& error);
};

// The data asset "ComResources/Data/QuickBuyPool": a JSON object whose "quickBuyPools" holds the rows in sheet order.
struct QuickBuyPool {
  std::vector<QuickBuyData> quickBuyPools;

  static constexpr std::string_view kAsset = "ComResources/Data/QuickBuyPool";
  static bool Read(std::string_view text, QuickBuyPool& out, std::string& error);
};

}  // namespace CompoundInterface
