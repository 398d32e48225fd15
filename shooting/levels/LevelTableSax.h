#pragma once

#include <string_view>

#include "shooting/levels/LevelData.h"

namespace Class {

// Reads a well-formed level table straight from the parser's events, without building the JSON
// tree first (the table is the largest file read at start-up). It accepts exactly what
// LevelData::Read accepts; anything else (broken JSON, a missing or mistyped field, a field
// written twice) returns false with `out` untouched, and the tree reader then says what is wrong.
class LevelTableSax {
 public:
  static bool Read(std::string_view text, LevelData& out);
};

}  // namespace Class
