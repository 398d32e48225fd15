#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The columns of text tables that the economy reads as numbers where it uses them, checked when
// the table is loaded: a table with a cell that does not read is refused whole, the row and
// column named, rather than failing at the first use of that cell.
namespace TableNumbers {

enum class Kind {
  Amount,   // a decimal with at most one suffix letter, as the number format reads it ("1.5K")
  Decimal,  // a plain decimal
  Whole,    // an integer
};

template <class Row>
struct Column {
  const char* name;
  std::string Row::*field;
  Kind kind;
};

// The whole text reads as a number of that kind (surrounding spaces allowed).
bool Reads(const std::string& text, Kind kind);

// Empty when every cell of the columns reads; else "ASSET row N column NAME: ..." for the first
// cell that does not (rows counted from 1).
template <class Row>
std::string Check(std::string_view asset, const std::vector<Row>& rows, std::initializer_list<Column<Row>> columns) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (const Column<Row>& c : columns)
      if (!Reads(rows[r].*c.field, c.kind))
        return std::string(asset) + " row " + std::to_string(r + 1) + " column " + c.name + ": \"" + rows[r].*c.field +
               "\" is not a number";
  return {};
}

}  // namespace TableNumbers
