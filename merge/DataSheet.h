#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The import step of the designers' workbook: a sheet arrives as rows by row number, each row a
// map from column name to cell text, and the data assets' containers are built from it. Nothing
// calls this while the game runs; the game reads the data assets the import produced.
namespace CompoundInterface::DataSheet {

using Row = std::map<std::string, std::string, std::less<>>;
using Sheet = std::map<int, Row>;

// Lenient cells: a text that does not parse as a whole gives 0 (surrounding blanks allowed).
int LenientInt(std::string_view cell);
float LenientFloat(std::string_view cell);
double LenientDouble(std::string_view cell);

// "该条目不存在，请检查DataLibrarySheets表中的“<sheet>”页，Level:{0},条目:<column>", {0} being the
// row's number in its sheet.
std::string MissingColumnMessage(std::string_view sheetName, int rowNumber, std::string_view column);

// One row being imported: every lookup of a missing column logs the message above at error level
// and gives the field's default.
class RowReader {
 public:
  RowReader(const Row& row, std::string_view sheetName, int rowNumber)
      : row_(row), sheet_(sheetName), number_(rowNumber) {}

  int Int(std::string_view column) const;
  float Float(std::string_view column) const;
  double Double(std::string_view column) const;
  std::string String(std::string_view column) const;
  // A float column divided by 100 (times 0.01 in single precision).
  float Percent(std::string_view column) const;
  // Numbers separated by "/", each parsed strictly: a bad number throws std::invalid_argument
  // naming the cell, which stops the import of the sheet.
  std::vector<int> IntArray(std::string_view column) const;

 private:
  const std::string* Cell(std::string_view column) const;

  const Row& row_;
  std::string_view sheet_;
  int number_;
};

// The rows for numbers 0 .. count - 1 in that order, each built by `make`; a number missing from
// the sheet is logged and skipped.
template <class Data>
std::vector<Data> Rows(const Sheet& sheet, std::string_view sheetName,
                       const std::function<Data(const RowReader&)>& make);

// Logs a row number the sheet does not hold (used by Rows).
void LogMissingRow(std::string_view sheetName, int rowNumber);

template <class Data>
std::vector<Data> Rows(const Sheet& sheet, std::string_view sheetName,
                       const std::function<Data(const RowReader&)>& make) {
  std::vector<Data> rows;
  rows.reserve(sheet.size());
  const int count = static_cast<int>(sheet.size());
  for (int i = 0; i < count; ++i) {
    auto it = sheet.find(i);
    if (it == sheet.end()) {
      LogMissingRow(sheetName, i);
      continue;
    }
    rows.push_back(make(RowReader(it->second, sheetName, i)));
  }
  return rows;
}

}  // namespace CompoundInterface::DataSheet
