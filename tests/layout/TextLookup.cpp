#include "tests/layout/TextLookup.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"

namespace layout_test {

const std::vector<std::string>& VerbatimMarks() {
  // Spelled out by the game's rules: "+" and "x" before amounts, "× " before counts, "Lv." before
  // levels, "[3/3]" tickets and spins, times "08:00:00", "+0%" bonuses, "---" for no rank; and the
  // marks drawn as letters: the close "X", the play "▶", the arrow ">>", the wait "..."; the
  // income's "/s" after its figure; a mission's count in brackets "(0/5)".
  static const std::vector<std::string> marks = {"+$", "× ", "×", "---", "Lv.", "/s", "...", ">>", "▶", "+", "-", "x",
                                                 "X", "%", "/", "[", "]", "(", ")", ":", " ", "\n"};
  return marks;
}

namespace {

// A figure: digits with a decimal part and a suffix letter of the number format ("1.25K").
size_t FigureLength(std::string_view text, size_t at) {
  size_t i = at;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == at) return 0;
  if (i + 1 < text.size() && (text[i] == '.' || text[i] == ',') && text[i + 1] >= '0' && text[i + 1] <= '9') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  if (i < text.size() && std::string_view("KMBTPEZY").find(text[i]) != std::string_view::npos) ++i;
  return i - at;
}

std::string Unescaped(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at)) text.replace(at, 2, "\n");
  return text;
}

}  // namespace

TextLookup::TextLookup(bool chinese) {
  std::ifstream in(engine::Assets::Root() / "Data/StrLanguage.json");
  const nlohmann::json rows = nlohmann::json::parse(in);
  for (const auto& row : rows) {
    const std::string text = Unescaped(row.value(chinese ? "CH" : "EN", ""));
    Pattern p;
    std::string literal;
    bool words = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
        p.literals.push_back(literal);
        literal.clear();
        i += 2;
        continue;
      }
      words = words || text[i] != ' ';
      literal += text[i];
    }
    p.literals.push_back(literal);
    // A text that is all placeholders would take anything.
    if (words) patterns_.push_back(std::move(p));
  }
}

bool TextLookup::IsLookup(std::string_view text) const { return text.empty() || Sequence(text); }

bool TextLookup::Sequence(std::string_view text) const {
  std::map<size_t, bool> memo;
  return !text.empty() && Tokens(text, 0, memo);
}

bool TextLookup::Tokens(std::string_view text, size_t at, std::map<size_t, bool>& memo) const {
  if (at == text.size()) return true;
  if (auto it = memo.find(at); it != memo.end()) return it->second;
  memo[at] = false;
  bool ok = false;
  for (size_t n = FigureLength(text, at); n > 0 && !ok; --n) ok = Tokens(text, at + n, memo);
  for (const std::string& mark : VerbatimMarks())
    if (!ok && text.substr(at, mark.size()) == mark) ok = Tokens(text, at + mark.size(), memo);
  for (const Pattern& p : patterns_) {
    if (ok) break;
    std::vector<size_t> ends;
    Fill(text, at, p, 0, ends);
    for (size_t end : ends)
      if (!ok && end > at) ok = Tokens(text, end, memo);
  }
  memo[at] = ok;
  return ok;
}

// Every end of a match of the pattern's literal `part` at `at` and what follows it; each
// placeholder takes a non-empty run that is itself made of allowed pieces.
bool TextLookup::Fill(std::string_view text, size_t at, const Pattern& pattern, size_t part,
                      std::vector<size_t>& ends) const {
  const std::string& literal = pattern.literals[part];
  if (text.substr(at, literal.size()) != literal) return false;
  const size_t after = at + literal.size();
  if (part + 1 == pattern.literals.size()) {
    ends.push_back(after);
    return true;
  }
  const std::string& next = pattern.literals[part + 1];
  for (size_t end = after + 1; end <= text.size(); ++end) {
    if (!next.empty() && text.substr(end, next.size()) != next) continue;
    if (Sequence(text.substr(after, end - after))) Fill(text, end, pattern, part + 1, ends);
  }
  return !ends.empty();
}

}  // namespace layout_test
