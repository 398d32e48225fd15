#include "engine/platform/RegexPattern.h"

#include <re2/re2.h>

namespace engine {

RegexPattern::RegexPattern(std::string_view pattern) : pattern_(pattern) {
  RE2::Options options;
  options.set_log_errors(false);
  options.set_encoding(RE2::Options::EncodingUTF8);
  re_ = std::make_unique<RE2>(TranslateEscapes(pattern), options);
  if (!re_->ok()) error_ = re_->error();
}

RegexPattern::~RegexPattern() = default;
RegexPattern::RegexPattern(RegexPattern&&) noexcept = default;
RegexPattern& RegexPattern::operator=(RegexPattern&&) noexcept = default;

// re_ is null once the object has been moved from, so that state counts as not ok.
bool RegexPattern::ok() const { return re_ && re_->ok(); }

bool RegexPattern::FullMatch(std::string_view text) const { return ok() && RE2::FullMatch(text, *re_); }

bool RegexPattern::PartialMatch(std::string_view text) const { return ok() && RE2::PartialMatch(text, *re_); }

std::string RegexPattern::TranslateEscapes(std::string_view p) {
  auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  std::string out;
  for (size_t i = 0; i < p.size(); ++i) {
    // A lone backslash at the end has nothing to pair with and is copied as it is.
    if (p[i] != '\\' || i + 1 >= p.size()) {
      out += p[i];
      continue;
    }
    // An escape: \uXXXX becomes \x{XXXX}; every other escape is copied whole.
    if (p[i + 1] == 'u' && i + 5 < p.size() && isHex(p[i + 2]) && isHex(p[i + 3]) && isHex(p[i + 4]) &&
        isHex(p[i + 5])) {
      out += "\\x{";
      out += p.substr(i + 2, 4);
      out += '}';
      i += 5;
    } else {
      out += p[i];
      out += p[i + 1];
      ++i;
    }
  }
  return out;
}

}  // namespace engine
