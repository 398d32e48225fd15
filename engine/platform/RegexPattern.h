#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace engine {

// A compiled regular expression (RE2: linear time, UTF-8). Patterns written with \uXXXX
// escapes are accepted: they are rewritten to RE2's \x{XXXX} before compiling.
class RegexPattern {
 public:
  explicit RegexPattern(std::string_view pattern);
  ~RegexPattern();
  RegexPattern(RegexPattern&&) noexcept;
  RegexPattern& operator=(RegexPattern&&) noexcept;

  bool ok() const;
  const std::string& error() const { return error_; }
  const std::string& pattern() const { return pattern_; }
  // The whole text matches.
  bool FullMatch(std::string_view text) const;
  // A match anywhere in the text.
  bool PartialMatch(std::string_view text) const;

  static std::string TranslateEscapes(std::string_view pattern);

 private:
  std::string pattern_;
  std::string error_;
  std::unique_ptr<re2::RE2> re_;
};

}  // namespace engine
