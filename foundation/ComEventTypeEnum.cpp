/*
 * Turns an event key into text, which ComEventCenter gives its bus as the way to name keys. Dense
 * keys index a table, the one key beyond it is tested by itself, and other values come back as
 * their number, so an unknown key still gets a name.
 */
#include "foundation/ComEventTypeEnum.h"

#include <array>
#include <string_view>

namespace {

// Members 0 to 47 are dense; FreshVIP stands alone at 54.
constexpr std::array<std::string_view, 48> kNames = {
    "UnlockPanelAdCallBack",
    "FreshMainUI",
    "FreshDiamond",
    "FreshCoins",
    "FreshExp",
    "FreshIncome",
    "FreshSpeed",
    "FreshSpeedTime",
    "FreshRevenue",
    "FreshBuyGun",
    "AddSpace",
    "PlayerLevelUpAdDouble",
    "ResetSpacePos",
    "AirDropAdGet",
    "OpenAirDrop",
    "Set3DItem",
    "AddItemNeedObj",
    "AddItem",
    "AddItemWithBox",
    "VideoStoreSend",
    "ChangeBuyButtonSprite",
    "OffLineCallBack",
    "addRewardParPanel",
    "setRedPoint",
    "SpeedAdCallBack",
    "SignInAdCallBack",
    "RotateAdCallBack",
    "FreeUpdateAdCallBack",
    "WatchADToChargeSkillCallBack",
    "WatchADForDoubleDiamondRewardCallBack",
    "WatchADToRelifetCallBack",
    "WatchADToRelifeCallBack_Diamond",
    "WatchADToGetLimitGift",
    "WatchAdToGetGole",
    "WatchADToGetDiamond",
    "WatchADToGetDiamond_Tips",
    "WatchADToGetDoubleCoin",
    "WatchADToGetBigBoxGun",
    "WatchAdGetRallyTimes",
    "WatchAdGetArenaTimes",
    "DailyAdGift",
    "WaitThreeSecondShowHandGuard",
    "GuideToTapShoot",
    "GuideNewGunUnlock",
    "BuyStorePopItem",
    "GuideOpenPanel",
    "OpenRotatePanelGuide",
    "CoinShake",
};

}  // namespace

std::string NameOf(ComEventTypeEnum key) {
  const int value = static_cast<int>(key);
  // The range test guards the index: 3 gives "FreshCoins" and 47 gives "CoinShake", while 50 falls
  // through to the text "50".
  if (value >= 0 && value < static_cast<int>(kNames.size())) return std::string(kNames[value]);
  // A key outside the table needs a test of its own like this one, or it is named by its number.
  if (key == ComEventTypeEnum::FreshVIP) return "FreshVIP";
  return std::to_string(value);
}
