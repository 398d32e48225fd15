/*
 * Maps each reward kind to its table name; an integer cast from outside the enum falls through to
 * the empty string.
 */
#include "panels/eDailyAdRewardType.h"

namespace GamEnum {

std::string NameOf(eDailyAdRewardType type) {
  switch (type) {
    case eDailyAdRewardType::Gun:
      return "Gun";
    case eDailyAdRewardType::Gold:
      return "Gold";
    case eDailyAdRewardType::Diamond:
      return "Diamond";
  }
  return {};
}

}  // namespace GamEnum
