/*
 * Plays a merge game in one-second steps to find when each gun level is reached. Run pays income
 * and hands out free guns on timers, then merges, buys and sells until nothing more can be done,
 * all on one shared board, purse and stamina meter. Board cells hold gun ids from 0, with -1 for
 * empty, while the tables and maxGunLevel_ count levels from 1. Run does not reset this state, so
 * each independent run needs a new object.
 */
#include "tools/economysim/EconomySim.h"

#include "merge/PriceScales.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The home screen's candidate weights: powers 4..0 of 2.105269 rounded to single precision.
constexpr double kWeights[5] = {19.644020080566406, 9.330883979797363, 4.432157516479492, 2.105268955230713, 1.0};

}  // namespace

double EconomySim::GetDouble(const std::string& text) {
  // Only the last character is cut off before the number is read, so a scale letter has to stand
  // at the very end.
  for (const PriceScale& scale : kPriceScales)
    if (text.find(scale.letter) != std::string::npos) return scale.factor * std::stod(text.substr(0, text.size() - 1));
  return std::stod(text);
}

EconomySim::EconomySim(Tables tables, uint64_t seed, bool stamina)
    : t_(std::move(tables)), rng_(seed * 2654435761u + 1), useStamina_(stamina) {
  board_.assign(12, -1);
  board_[0] = 0;
  // Price multipliers, one per gun, raised by each purchase of that gun.
  bei_.assign(t_.guns.size(), 1.0);
  for (const auto& g : t_.guns) {
    base_.push_back(GetDouble(g.planePrice));
    profit_.push_back(std::stod(g.profitPerSecond));
    coefficient_.push_back(std::stod(g.planePriceCoefficient));
  }
  result_.reachedAt.assign(t_.guns.size(), -1);
  result_.reachedAt[0] = 0;
  result_.mergesAt.assign(t_.guns.size(), 0);
  result_.playerLevelAt.assign(30, -1);
  result_.playerLevelAt[0] = 0;
}

double EconomySim::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<double>(rng_ >> 11) / static_cast<double>(1ull << 53);
}

// Player level 1 opens 4 cells; level 9 and above open all 12.
int EconomySim::Spaces() const { return std::min(playerLevel_ + 3, 12); }

int EconomySim::FreeSpace() const {
  for (int i = 0; i < Spaces(); ++i)
    if (board_[i] < 0) return i;
  return -1;
}

double EconomySim::Price(int id) const { return base_[id] * bei_[id]; }

int EconomySim::OfferedGun() const {
  const auto& c = t_.quickBuy.quickBuyPools.at(maxGunLevel_ - 1).coinsBuy;
  // Each candidate is compared with the one before it, not with the cheapest so far, and the last
  // that is no dearer wins: weighted prices 5, 3, 9, 8 pick the fourth.
  int chosen = c[0] - 1;
  for (size_t i = 1; i < c.size() && i < 5; ++i)
    if (Price(c[i] - 1) / kWeights[i] <= Price(c[i - 1] - 1) / kWeights[i - 1]) chosen = c[i] - 1;
  return chosen;
}

void EconomySim::AddExp(int exp) {
  exp_ += exp;
  int max = 0;
  for (const auto& row : t_.playerLevels)
    if (row.playerLevel == std::to_string(playerLevel_)) max = std::stoi(row.levelUpEXP);
  // One call raises the level at most once and keeps the surplus experience. A level without a
  // table row leaves max at 0 and cannot rise.
  if (exp_ < max || playerLevel_ >= 30 || max == 0) return;
  exp_ -= max;
  ++playerLevel_;
  result_.playerLevelAt[playerLevel_ - 1] = now_;
}

bool EconomySim::MergeOnce() {
  if (useStamina_ && stamina_ <= 0) return false;
  // Starts at the last gun but one, since the top gun has nothing to merge into.
  for (int id = static_cast<int>(t_.guns.size()) - 2; id >= 0; --id) {
    int a = -1, b = -1;
    for (int i = 0; i < 12; ++i)
      if (board_[i] == id) (a < 0 ? a : b) = i;
    if (b < 0) continue;
    // Also counted down when stamina is off; the value then goes below zero and the check at the
    // top ignores it.
    --stamina_;
    board_[a] = -1;
    board_[b] = id + 1;
    ++result_.merges;
    AddExp(std::stoi(t_.guns[id].mergeExp));
    if (id + 1 >= maxGunLevel_) {
      maxGunLevel_ = id + 2;
      result_.reachedAt[id + 1] = now_;
      result_.mergesAt[id + 1] = result_.merges;
    }
    return true;
  }
  return false;
}

bool EconomySim::Buy() {
  int space = FreeSpace();
  if (space < 0) return false;
  int id = OfferedGun();
  double p = Price(id);
  if (coins_ < p) return false;
  coins_ -= p;
  bei_[id] *= coefficient_[id];
  board_[space] = id;
  ++result_.buys;
  return true;
}

bool EconomySim::SellForRoom() {
  if (FreeSpace() >= 0) return false;
  int offered = OfferedGun();
  // Sells only when the coins already cover the offered gun, so the next Buy succeeds and the loop
  // in Run cannot sell without end.
  if (coins_ < Price(offered)) return false;
  int lowest = 0;
  for (int i = 1; i < Spaces(); ++i)
    if (board_[i] < board_[lowest]) lowest = i;
  if (board_[lowest] >= offered) return false;
  coins_ += base_[board_[lowest]] * 0.5;
  board_[lowest] = -1;
  ++result_.sells;
  return true;
}

EconomySim::Result EconomySim::Run(double seconds) {
  double incomeTime = 0, freeTime = 0;
  for (now_ = 1; now_ <= seconds; now_ += 1) {
    incomeTime += 1;
    freeTime += 1;
    if (stamina_ < 50) {
      staminaTime_ += 1;
      if (staminaTime_ > 1800) {
        ++stamina_;
        staminaTime_ = 0;
      }
    }
    if (incomeTime >= 3) {
      double total = 0;
      for (int g : board_)
        if (g >= 0) total += profit_[g];
      coins_ += total;
      incomeTime = 0;
    }
    if (freeTime >= 20) {
      int space = FreeSpace();
      if (space >= 0) {
        const auto& row = t_.freeGifts.at(maxGunLevel_ - 1);
        // The weight is a percentage for randomLevel1: at 30, draws below 0.3 give that level and
        // the rest give randomLevel2.
        float weight = std::stof(row.randomWeight) * 0.01f;
        int level = Random01() >= weight ? std::stoi(row.randomLevel2) : std::stoi(row.randomLevel1);
        ++result_.freeGuns;
        // A free gun below every coin candidate only costs stamina to merge: it is sold at once.
        const auto& c = t_.quickBuy.quickBuyPools.at(maxGunLevel_ - 1).coinsBuy;
        if (level < *std::min_element(c.begin(), c.end())) {
          coins_ += base_[level - 1] * 0.5;
          ++result_.sells;
        } else {
          board_[space] = level - 1;
        }
      }
      // The timer restarts even when the board was full and no gun was given.
      freeTime = 0;
    }
    // Short-circuiting does one action per pass and then tries merging again first, so cells are
    // freed by merges before anything is sold.
    while (MergeOnce() || Buy() || SellForRoom()) {
    }
    if (maxGunLevel_ >= static_cast<int>(t_.guns.size())) break;
  }
  return result_;
}
