/*
 * Compiles patterns as they are offered, matching text against the accepted ones in order and
 * recording the error text of each reject.
 */
#include "engine/platform/RegexTable.h"

namespace engine {

bool RegexTable::Add(std::string_view pattern) {
  RegexPattern compiled(pattern);
  // Counts rejects too, so it can differ from the position FirstPartialMatch returns: with pattern
  // 0 rejected, offered index 2 is patterns_[1].
  const size_t index = offered_++;
  if (!compiled.ok()) {
    problems_.push_back({index, std::string(pattern), compiled.error()});
    return false;
  }
  patterns_.push_back(std::move(compiled));
  return true;
}

int RegexTable::FirstPartialMatch(std::string_view text) const {
  for (size_t i = 0; i < patterns_.size(); ++i)
    if (patterns_[i].PartialMatch(text)) return static_cast<int>(i);
  return -1;
}

void RegexTable::Clear() {
  patterns_.clear();
  problems_.clear();
  offered_ = 0;
}

}  // namespace engine
