#pragma once
// Whether a text on the screen came from the localisation table: it is made of the table's texts
// in the player's language (a "{0}" in one filled by figures, marks or other table texts),
// figures, and the marks the game spells out the same in every language.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace layout_test {

// The marks and figures allowed as written, each for the reason given in TextLookup.cpp.
const std::vector<std::string>& VerbatimMarks();

class TextLookup {
 public:
  // The texts of "Data/StrLanguage" in Chinese or in English.
  explicit TextLookup(bool chinese);

  bool IsLookup(std::string_view text) const;

 private:
  struct Pattern {
    std::vector<std::string> literals;  // the text between its placeholders (one more than them)
  };
  bool Sequence(std::string_view text) const;
  bool Tokens(std::string_view text, size_t at, std::map<size_t, bool>& memo) const;
  bool Fill(std::string_view text, size_t at, const Pattern& pattern, size_t part,
            std::vector<size_t>& ends) const;

  std::vector<Pattern> patterns_;
};

}  // namespace layout_test
