/*
 * Holds one table of allowed ranges, keyed by member name, and applies it to a save record. Clamp
 * walks the record's members, looks each up through For, and passes numbers and list entries to
 * Fit, except for the gun queue, whose bad entries are removed. The Add functions do not use the
 * table: they take a current value and a change and return the bounded sum, leaving it to the
 * caller to store it.
 */
#include "foundation/SaveDataLimits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <type_traits>

namespace {

using Range = SaveDataLimits::Range;
constexpr double kCount = SaveDataLimits::kCountMax;
// Gun ids count from 0, so with 40 guns the last is 39; the members that hold a gun level or the
// selected gun run from 1 to 40 instead.
constexpr double kLastGunId = SaveDataLimits::kGunCount - 1;
// Coins and price factors are doubles: they stay finite, with room for the game's products.
constexpr double kMoneyMax = 1e300;

Range R(double min, double max) { return Range{min, max, std::nullopt}; }
// `outside` replaces the nearer bound on both sides: a SelectGun of 55 becomes 1, not 40, and a
// SignInTimes of 9 becomes 0, not 6.
Range R(double min, double max, double outside) { return Range{min, max, outside}; }

// The table is built on the first call and then shared. std::less<> lets find take a string_view
// without making a std::string. A key must match the name ForEachMember gives, letter case
// included, or Clamp passes over that member.
const std::map<std::string, Range, std::less<>>& Table() {
  static const std::map<std::string, Range, std::less<>> table = {
      {"BgmVolume", R(0, 1)},
      {"EffectVolume", R(0, 1)},
      {"CoinsNum", R(0, kMoneyMax)},
      {"DiamondNum", R(0, INT_MAX)},
      {"PlayerLevel", R(1, kCount)},
      {"PlayerExp", R(0, kCount)},
      {"MaxGunLevel", R(1, SaveDataLimits::kGunCount)},
      {"VIPLevel", R(0, kCount)},
      {"RewardAdTimes", R(0, kCount)},
      {"SpaceUseList", R(-1, kLastGunId, -1)},
      {"BeiList", R(1, kMoneyMax)},
      {"ExtraGuns", R(0, kLastGunId)},
      {"NeedSendGunNum", R(0, kCount)},
      {"NowRandomGun", R(0, kLastGunId)},
      {"SelectGun", R(1, SaveDataLimits::kGunCount, 1)},
      {"Card1Level", R(0, kCount)},
      {"Card2Level", R(0, kCount)},
      {"speed", R(1, 100)},
      {"LastSpeedTime", R(0, SaveDataLimits::kSecondsMax)},
      {"income", R(0, 1e6)},
      {"LastIncomeTime", R(0, SaveDataLimits::kSecondsMax)},
      {"RallyTimes", R(0, kCount)},
      {"ArenaTimes", R(0, kCount)},
      {"AdGiftIndex", R(1, kCount)},
      {"SignInTimes", R(0, 6, 0)},
      {"WatchAdTimes", R(0, kCount)},
      {"MergeTimes", R(0, kCount)},
      {"CurDayLastRotateWheelTimes", R(0, kCount)},
      {"CurDayLastLimitCoinTimes", R(0, kCount)},
      {"CurDayGetDianmondCount", R(0, kCount)},
      {"NowStep", R(0, kCount)},
      {"ShootingNowStep", R(0, kCount)},
      {"shootingLevel", R(1, kCount)},
      {"ArenaLevel", R(0, kCount)},
      {"ShootingBullet", R(0, kCount)},
      {"shootingScore", R(0, kCount)},
      {"TotalScore", R(0, kCount)},
      {"RallyBestScore", R(0, kCount)},
      {"ArenaBestScore", R(0, kCount)},
      {"HeadIcon", R(-kCount, kCount)},
      {"AchievementNumList", R(0, kCount)},
      {"AchievementGetList", R(0, 1)},
      {"OpenTryGunLv", R(-kCount, kCount)},
      {"TryGunLv", R(-kCount, kCount)},
      {"TryGunInterval", R(-kCount, kCount)},
      {"ArenaOpenGunLevel", R(-kCount, kCount)},
      {"Strength", R(-kCount, kCount)},
  };
  return table;
}

// The value brought into the range; NaN (never read from a file, but possible in memory) reads
// as the lower bound.
template <class T>
T Fit(T value, const Range& r) {
  const double v = static_cast<double>(value);
  // NaN fails both comparisons and so goes on to the replacement below; a value in range is
  // returned as it came, without a trip through double.
  if (v >= r.min && v <= r.max) return value;
  if (r.outside) return static_cast<T>(*r.outside);
  // NaN is not greater than the maximum either, which is why it ends at the minimum.
  return static_cast<T>(v > r.max ? r.max : r.min);
}

}  // namespace

std::optional<SaveDataLimits::Range> SaveDataLimits::For(std::string_view member) {
  auto it = Table().find(member);
  if (it == Table().end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> SaveDataLimits::Clamp(SaveDataCom& record) {
  std::vector<std::string> changed;
  record.ForEachMember([&](std::string_view name, auto& member) {
    using T = std::decay_t<decltype(member)>;
    const std::optional<Range> range = For(name);
    if (!range) return;
    bool differs = false;
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
      const T fitted = Fit(member, *range);
      // A NaN member equals nothing, so replacing it is reported as a change.
      differs = !(fitted == member);
      member = fitted;
    } else if constexpr (std::is_same_v<T, SaveDataCom::IntList> || std::is_same_v<T, SaveDataCom::DoubleList>) {
      // A null list stays null and is not reported.
      if (!member) return;
      // With [3, 50, 7] the queue becomes [3, 7]; fitting the entry would have turned 50 into gun
      // 39. The test is negated so that NaN would be dropped too.
      if (name == "ExtraGuns") {
        // A queued gun that names no gun is not delivered as another one.
        const auto end = std::remove_if(member->begin(), member->end(),
                                        [&](auto id) { return !(id >= range->min && id <= range->max); });
        differs = end != member->end();
        member->erase(end, member->end());
      } else {
        for (auto& entry : *member) {
          const auto fitted = Fit(entry, *range);
          differs = differs || !(fitted == entry);
          entry = fitted;
        }
      }
    }
    if (differs) changed.emplace_back(name);
  });
  return changed;
}

double SaveDataLimits::AddCoins(double coins, double amount) {
  // An infinite or NaN amount is ignored, so the balance is returned unchanged.
  if (!std::isfinite(amount)) return coins;
  // A negative amount spends: 50 coins with -80 gives 0.
  return std::clamp(coins + amount, 0.0, kMoneyMax);
}

int SaveDataLimits::AddDiamonds(int diamonds, long long amount) {
  // The sum is made in long long because it may pass the int range: 2147483000 + 1000 is held at
  // 2147483647.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(diamonds) + amount, 0, INT_MAX));
}

int SaveDataLimits::AddCount(int count, long long amount) {
  // 999999990 + 50 stops at 1000000000.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + amount, 0, kCountMax));
}
