#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RegexPattern.h"

namespace engine {

// Patterns compiled once, in order (a banned-word table). An invalid pattern is not added;
// Add reports it and the table keeps its index and error text.
class RegexTable {
 public:
  struct Problem {
    size_t index;  // position in the order patterns were offered
    std::string pattern;
    std::string error;
  };

  bool Add(std::string_view pattern);
  size_t size() const { return patterns_.size(); }
  size_t offered() const { return offered_; }
  const std::vector<Problem>& problems() const { return problems_; }
  // The first pattern (in order) that matches anywhere in the text, or -1.
  int FirstPartialMatch(std::string_view text) const;
  bool AnyPartialMatch(std::string_view text) const { return FirstPartialMatch(text) >= 0; }
  void Clear();

 private:
  std::vector<RegexPattern> patterns_;
  std::vector<Problem> problems_;
  size_t offered_ = 0;
};

}  // namespace engine
