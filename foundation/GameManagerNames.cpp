/*
 * Checks player names against an allowed alphabet and a list of banned patterns, which start-up
 * compiles in slices. InitRegex empties the list, reads the table and hands its rows to
 * CompileMaskWords; isWord searches the compiled patterns.
 */
#include "engine/core/Log.h"
#include "engine/platform/RegexPattern.h"
#include "engine/platform/RegexTable.h"
#include "engine/core/Utf8.h"
#include "foundation/GameManager.h"
#include "foundation/MaskWord.h"
#include "foundation/TableAsset.h"

bool GameManager::isWord(std::string_view name) const {
  size_t characters = 0;
  // Counts decoded characters, not bytes: 12 ideographs take 36 bytes and still fit.
  for (size_t i = 0; i < name.size(); ++characters) engine::Utf8::Next(name, i);
  if (characters > static_cast<size_t>(kMaxNameLength)) return false;
  static const engine::RegexPattern kAllowed("^[\\x{4E00}-\\x{9FA5}A-Za-z0-9]+$");
  // The + in the pattern also refuses an empty name.
  if (!kAllowed.FullMatch(name)) return false;
  return !Regex_List.AnyPartialMatch(name);
}

engine::Routine GameManager::InitRegex() {
  std::vector<Class::MaskWord> rows;
  std::string error;
  Regex_List.Clear();
  if (!TableAsset::ReadTable<Class::MaskWord>(rows, error)) {
    engine::Log::Error("GameManager: " + error);
    co_return;
  }
  co_await CompileMaskWords(std::move(rows));
}

engine::Routine GameManager::CompileMaskWords(std::vector<Class::MaskWord> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // For 2500 rows the waits fall at rows 0, 1000 and 2000.
    if (i % kMaskWordsPerFrame == 0) co_await engine::Wait::NextFrame();
    if (!Regex_List.Add(rows[i].Word)) {
      const auto& problem = Regex_List.problems().back();
      engine::Log::Error("GameManager: banned-word pattern " + std::to_string(rows[i].Key) +
                         " is not a regular expression (" + problem.error + "); the patterns after it are not used");
      co_return;
    }
  }
}
