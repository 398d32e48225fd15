#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SaveDataCom.h"

// The range of every number in the save record. The key of the save file ships with the game, so
// anyone can edit a save: a record read from a file is brought into these ranges before the game
// uses it, and the game's own sums on the members stay inside what an int holds.
class SaveDataLimits {
 public:
  // Counters, levels, scores and steps stop here, far enough below INT_MAX that the game's own
  // additions on them cannot overflow.
  static constexpr int kCountMax = 1'000'000'000;
  // Seconds of a running boost, at most about three years.
  static constexpr double kSecondsMax = 1e8;
  static constexpr int kGunCount = 40;

  struct Range {
    double min = 0;
    double max = 0;
    // Values outside the range read as this instead of the nearer bound (an index that names
    // nothing), when set.
    std::optional<double> outside;
  };

  // The range of a number member (for a list, of each entry); none for a member that is not a
  // number.
  static std::optional<Range> For(std::string_view member);

  // Brings every number member into its range: the names of the members that changed. A gun
  // queued in ExtraGuns that names no gun is dropped.
  static std::vector<std::string> Clamp(SaveDataCom& record);

  // Credits to a record: coins stay finite and never go below 0, diamonds stay within 0 and the
  // int range, a level count stops at kCountMax.
  static double AddCoins(double coins, double amount);
  static int AddDiamonds(int diamonds, long long amount);
  static int AddCount(int count, long long amount);
};
