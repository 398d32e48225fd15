/*
 * Names a rank board through a switch without a default; other values reach the last return.
 */
#include "foundation/eRankType.h"

namespace GamEnum {

std::string NameOf(eRankType type) {
  switch (type) {
    case eRankType::Score:
      return "Score";
    case eRankType::Distance:
      return "Distance";
    case eRankType::Arena:
      return "Arena";
  }
  return {};
}

}  // namespace GamEnum
