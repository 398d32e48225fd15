/*
 * Decides whether a table cell reads as a number of a given kind; Reads trims the text, then tries
 * the matching parser and discards the value.
 */
#include "merge/TableNumbers.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "merge/ComposeGameController.h"

namespace TableNumbers {
namespace {

std::string_view Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  return std::string_view(text).substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

template <class T>
bool Whole(std::string_view body) {
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The parse must reach the end of the text: "12a" stops early and is refused, as is a value out
  // of range.
  return !body.empty() && ec == std::errc() && end == body.data() + body.size();
}

}  // namespace

bool Reads(const std::string& text, Kind kind) {
  const std::string_view body = Trimmed(text);
  switch (kind) {
    case Kind::Amount:
      try {
        // Called only to see whether it throws, so a cell passes by the same parser the economy
        // uses.
        ComposeGameController::GetDouble(std::string(body));
        return !body.empty();
      } catch (const std::exception&) {
        return false;
      }
    case Kind::Decimal:
      return Whole<double>(body);
    case Kind::Whole:
      return Whole<int>(body);
  }
  return false;
}

}  // namespace TableNumbers
