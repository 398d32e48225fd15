/*
 * Looks up localized text and reads integers from strings; Int narrows what Integer parsed, so
 * both accept the same spellings.
 */
#include "panels/PanelText.h"

#include <charconv>
#include <climits>

#include "foundation/PanelManager.h"

std::string PanelText::Of(const std::string& key) {
  PanelManager* panels = PanelManager::Instance();
  return panels ? panels->GetStrLanguage(key) : key;
}

std::optional<long long> PanelText::Integer(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars accepts a leading minus but no plus, so a plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // "12a" parses as 12 but stops before the end, so it gives none.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::optional<int> PanelText::Int(std::string_view text) {
  const std::optional<long long> value = Integer(text);
  // Checked before the cast: 2147483648 fits 64 bits but gives none here.
  if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
  return static_cast<int>(*value);
}
