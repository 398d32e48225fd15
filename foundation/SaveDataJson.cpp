/*
 * Turns a save record into JSON text and back, keyed by member name. Both directions walk
 * SaveDataCom::ForEachMember, so the keys come from the record itself, while ReadMember and
 * WriteMember pick the conversion from the member's C++ type at compile time. Reading fills a
 * fresh record and hands it over only when no member was refused, so a caller gets a whole record
 * or nothing.
 */
#include "foundation/SaveDataJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

using nlohmann::json;

// Whole numbers beyond the int range are held at its ends (an edited save keeps its progress).
bool ReadInt(const json& value, int& out) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (value.is_number_integer()) {
    // Unsigned values above the int64 range read as unsigned.
    if (value.is_number_unsigned()) {
      // The parser stores non-negative whole numbers as unsigned, so ordinary positive values pass
      // here too; 3000000000 becomes 2147483647.
      out = static_cast<int>(std::min<uint64_t>(value.get<uint64_t>(), kMax));
      return true;
    }
    out = static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), kMin, kMax));
    return true;
  }
  if (value.is_number_float()) {
    // A whole number written with a decimal point is still that number.
    const double d = value.get<double>();
    // 3.0 is taken as 3, while 3.5 is refused rather than rounded.
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // The bounds are tested before the cast because converting a double outside the int range is
    // undefined; 1e12 becomes 2147483647.
    out = d <= kMin ? kMin : d >= kMax ? kMax : static_cast<int>(d);
    return true;
  }
  return false;
}

bool ReadDouble(const json& value, double& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}

bool ReadFloat(const json& value, float& out) {
  double d = 0;
  if (!ReadDouble(value, d)) return false;
  constexpr double kMax = std::numeric_limits<float>::max();
  // A finite double can still be too large for a float: 1e39 is held at the largest float, since
  // the bare cast would be undefined.
  out = static_cast<float>(std::clamp(d, -kMax, kMax));
  return true;
}

template <class T>
bool ReadList(const json& value, std::optional<std::vector<T>>& out) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  if (!value.is_array()) return false;
  // Entries gather in a local list, so `out` keeps its old value when a later entry is refused.
  std::vector<T> list;
  list.reserve(value.size());
  for (const json& item : value) {
    T element{};
    bool ok;
    if constexpr (std::is_same_v<T, int>)
      ok = ReadInt(item, element);
    else
      ok = ReadDouble(item, element);
    if (!ok) return false;
    list.push_back(element);
  }
  out = std::move(list);
  return true;
}

template <class T>
bool ReadMember(const json& value, T& member) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    member = value.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, int>) {
    return ReadInt(value, member);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(value, member);
  } else if constexpr (std::is_same_v<T, double>) {
    return ReadDouble(value, member);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (value.is_null()) {
      member.reset();
      return true;
    }
    if (!value.is_string()) return false;
    member = value.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, engine::DateTime>) {
    if (!value.is_string()) return false;
    auto parsed = engine::DateTime::Parse(value.get_ref<const std::string&>());
    if (!parsed) return false;
    member = *parsed;
    return true;
  } else {
    // Only optional lists match ReadList's parameter, so a member of an unsupported type fails to
    // compile here.
    return ReadList(value, member);
  }
}

template <class T>
nlohmann::ordered_json WriteMember(const T& member) {
  if constexpr (std::is_same_v<T, engine::DateTime>) {
    return member.ToIso();
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                       std::is_same_v<T, double>) {
    return member;
  } else {
    // A null optional becomes null and an empty list becomes [], two cases that ReadList keeps
    // apart.
    return member ? nlohmann::ordered_json(*member) : nlohmann::ordered_json(nullptr);
  }
}

}  // namespace

std::optional<SaveDataCom> SaveDataJson::Read(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<SaveDataCom> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  const json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return fail("not JSON");
  if (!document.is_object()) return fail("not a JSON object");
  SaveDataCom record;
  std::string bad;
  record.ForEachMember([&](std::string_view name, auto& member) {
    // After the first refusal the remaining members are skipped, so the message names the first
    // bad one.
    if (!bad.empty()) return;
    auto found = document.find(std::string(name));
    if (found == document.end()) return;
    if (!ReadMember(*found, member)) bad = std::string(name);
  });
  if (!bad.empty()) return fail("member " + bad + " has a value of the wrong kind");
  return record;
}

std::string SaveDataJson::Write(const SaveDataCom& record) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  record.ForEachMember(
      [&](std::string_view name, const auto& member) { document[std::string(name)] = WriteMember(member); });
  // Bytes that are not valid UTF-8 become replacement characters; the default handler would throw
  // on them.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
