#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FreeGiftInfo.h"
#include "foundation/GunPropertyData.h"
#include "foundation/PlayerLevelsInfo.h"
#include "merge/QuickBuyPool.h"

// A steady player without ads: buys the offered gun whenever coins and a space allow, merges equal
// guns whenever stamina allows (highest pair first), opens every free-gun box at once, sells a free
// gun below every coin candidate at once and, when the board is full with nothing to merge, sells
// its lowest gun if that is below the offered one. Stamina follows the meter: 50 at the start, one
// point per 1800 s of play below 50, one point per merge.
class EconomySim {
 public:
  struct Tables {
    std::vector<GunPropertyData> guns;
    std::vector<FreeGiftInfo> freeGifts;
    std::vector<PlayerLevelsInfo> playerLevels;
    CompoundInterface::QuickBuyPool quickBuy;
  };
  struct Result {
    std::vector<double> reachedAt;      // seconds of play at which gun level i + 1 was first reached (-1: never)
    std::vector<double> playerLevelAt;  // seconds at which player level i + 1 was reached
    std::vector<long long> mergesAt;    // merges done when gun level i + 1 was reached
    long long merges = 0, buys = 0, sells = 0, freeGuns = 0;
  };

  // With `stamina` false merges cost nothing (as if every empty meter were refilled).
  EconomySim(Tables tables, uint64_t seed, bool stamina);
  // Plays up to `seconds` of game time in one-second steps.
  Result Run(double seconds);

  // The number format's reader: a decimal number with at most one scale letter K..Y at the end.
  static double GetDouble(const std::string& text);

 private:
  double Price(int id) const;
  int OfferedGun() const;
  bool MergeOnce();
  void AddExp(int exp);
  bool Buy();
  bool SellForRoom();
  int FreeSpace() const;
  int Spaces() const;
  double Random01();

  Tables t_;
  uint64_t rng_;
  std::vector<int> board_;
  std::vector<double> bei_;
  std::vector<double> base_, profit_, coefficient_;
  double coins_ = 20000;
  int maxGunLevel_ = 1, playerLevel_ = 1, exp_ = 0, stamina_ = 50;
  double staminaTime_ = 0;
  bool useStamina_ = true;
  Result result_;
  double now_ = 0;
};
