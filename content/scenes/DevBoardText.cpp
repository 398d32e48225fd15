/*
 * Small text helpers: look up a pattern, fill its marks, format the numbers.
 */
#include "content/scenes/DevBoardText.h"

#include <cmath>
#include <cstdio>

#include "foundation/PanelManager.h"

namespace content::dev_board {

std::string Text(const std::string& key) {
  const PanelManager* panels = PanelManager::Instance();
  // Without a panel manager the key itself is shown.
  return panels ? panels->GetStrLanguage(key) : key;
}

std::string Fill(std::string pattern, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // Replaces the first occurrence only; a value without a mark is dropped.
    if (const size_t at = pattern.find(mark); at != std::string::npos) pattern.replace(at, mark.size(), values[i]);
  }
  return pattern;
}

std::string Figure(float v) {
  char text[32];
  // Without the cut-off, -0.04 would print as "-0.0".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::abs(v) < 0.05f ? 0.0f : v));
  return text;
}

}  // namespace content::dev_board
