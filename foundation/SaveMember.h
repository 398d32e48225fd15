#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/platform/DateTime.h"

// The kinds of value a save-record member holds. Lists and strings may be null.
enum class SaveMemberKind { Bool, Int, Float, Double, String, IntList, DoubleList, DateTime };

using SaveMemberValue =
    std::variant<bool, int, float, double, std::optional<std::string>, std::optional<std::vector<int>>,
                 std::optional<std::vector<double>>, engine::DateTime>;

// One stored member of the save record, by value: what a writer needs to put it in a file.
struct SaveMember {
  std::string_view name;
  SaveMemberKind kind;
  SaveMemberValue value;
};

// The kind of a member of C++ type T.
template <class T>
constexpr SaveMemberKind SaveMemberKindOf() {
  if constexpr (std::is_same_v<T, bool>)
    return SaveMemberKind::Bool;
  else if constexpr (std::is_same_v<T, int>)
    return SaveMemberKind::Int;
  else if constexpr (std::is_same_v<T, float>)
    return SaveMemberKind::Float;
  else if constexpr (std::is_same_v<T, double>)
    return SaveMemberKind::Double;
  else if constexpr (std::is_same_v<T, std::optional<std::string>>)
    return SaveMemberKind::String;
  else if constexpr (std::is_same_v<T, std::optional<std::vector<int>>>)
    return SaveMemberKind::IntList;
  else if constexpr (std::is_same_v<T, std::optional<std::vector<double>>>)
    return SaveMemberKind::DoubleList;
  else {
    static_assert(std::is_same_v<T, engine::DateTime>, "not a save-record member type");
    return SaveMemberKind::DateTime;
  }
}
