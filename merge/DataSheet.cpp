/*
 * Turns the cell texts of an imported sheet row into typed values. The number getters look a
 * column up through Cell, which logs a missing one, and pass the text to the lenient parsers,
 * where anything that is not entirely a number becomes 0. IntArray is the exception: a malformed
 * list throws instead of giving a default.
 */
#include "merge/DataSheet.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/TableJson.h"

namespace CompoundInterface::DataSheet {
namespace {

// Returns a view into the same text, so nothing is copied. The casts to unsigned char are needed
// because std::isspace is undefined for negative values, which non-ASCII bytes can be.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The text must be used up completely: " 42 " gives 42, but "42px", or "3.5" read as an int, gives
// 0. So does a number too large for T.
template <class T>
T Whole(std::string_view cell) {
  std::string_view s = Trim(cell);
  // std::from_chars does not accept a leading plus sign, so it is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return T{};
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return T{};
  return value;
}

}  // namespace

int LenientInt(std::string_view cell) { return Whole<int>(cell); }

float LenientFloat(std::string_view cell) {
  const float v = Whole<float>(cell);
  return std::isfinite(v) ? v : 0.0f;  // "nan" and "inf" are no designer's numbers
}

double LenientDouble(std::string_view cell) {
  const double v = Whole<double>(cell);
  return std::isfinite(v) ? v : 0.0;
}

std::string MissingColumnMessage(std::string_view sheetName, int rowNumber, std::string_view column) {
  return "该条目不存在，请检查DataLibrarySheets表中的“" + std::string(sheetName) +
         "”页，Level:" + std::to_string(rowNumber) + ",条目:" + std::string(column);
}

void LogMissingRow(std::string_view sheetName, int rowNumber) {
  engine::Log::Error("DataLibrarySheets “" + std::string(sheetName) + "”: row " + std::to_string(rowNumber) +
                     " is missing");
}

const std::string* RowReader::Cell(std::string_view column) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  // The pointer returned belongs to the row and lasts no longer than it.
  auto it = row_.find(column);
  if (it != row_.end()) return &it->second;
  engine::Log::Error(MissingColumnMessage(sheet_, number_, column));
  return nullptr;
}

int RowReader::Int(std::string_view column) const {
  const std::string* cell = Cell(column);
  return cell ? LenientInt(*cell) : 0;
}

float RowReader::Float(std::string_view column) const {
  const std::string* cell = Cell(column);
  return cell ? LenientFloat(*cell) : 0.0f;
}

double RowReader::Double(std::string_view column) const {
  const std::string* cell = Cell(column);
  return cell ? LenientDouble(*cell) : 0.0;
}

std::string RowReader::String(std::string_view column) const {
  const std::string* cell = Cell(column);
  return cell ? *cell : std::string();
}

// 25 becomes 0.25; a missing or unreadable cell stays 0.
float RowReader::Percent(std::string_view column) const { return Float(column) * 0.01f; }

std::vector<int> RowReader::IntArray(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) return {};
  std::vector<int> values;
  std::string error;
  if (!TableJson::SlashInts(*cell, values, error))
    throw std::invalid_argument("“" + std::string(sheet_) + "” row " + std::to_string(number_) + ", " +
                                std::string(column) + ": " + error);
  return values;
}

}  // namespace CompoundInterface::DataSheet
