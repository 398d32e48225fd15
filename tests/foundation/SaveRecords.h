/*
 * Fills a save record by member type, using a running number to vary the values and mixing in ones
 * that are hard to carry through text.
 */
#pragma once

// Records for the save-file tests: one with every member away from its zero and first-run value.
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/SaveDataCom.h"

namespace startup_test {

inline SaveDataCom PlayedRecord() {
  SaveDataCom r = SaveDataCom::GetDefaultSaveData(engine::DateTime::FromParts(2026, 12, 18, 9, 30, 0, 1234567, 480));
  int i = 0;
  r.ForEachMember([&](std::string_view, auto& member) {
    using T = std::decay_t<decltype(member)>;
    // Counts members of all types, so a value depends on the member's place in the visiting order:
    // an int visited fifth becomes 1005.
    ++i;
    // Types not named here fall to the date branch, whose remainders keep the parts valid: i = 30
    // gives month 7, day 3, 06:30, and days stop at 28 to suit February.
    if constexpr (std::is_same_v<T, bool>)
      member = !member;
    else if constexpr (std::is_same_v<T, int>)
      member = 1000 + i;
    else if constexpr (std::is_same_v<T, float>)
      member = 0.1f * static_cast<float>(i);
    else if constexpr (std::is_same_v<T, double>)
      member = 1e17 + 0.5 * i;
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
      member = "名字 \"quoted\" \\ " + std::to_string(i);
    else if constexpr (std::is_same_v<T, std::optional<std::vector<int>>>)
      member = std::vector<int>{i, -1, 0, 2147483647, -2147483647 - 1};
    else if constexpr (std::is_same_v<T, std::optional<std::vector<double>>>)
      member = std::vector<double>{1.0, 1.15, 1.3225 * i, -0.0};
    else
      member = engine::DateTime::FromParts(2026, 1 + i % 12, 1 + i % 28, i % 24, i % 60, 7, 1234567 + i, -300);
  });
  return r;
}

}  // namespace startup_test
