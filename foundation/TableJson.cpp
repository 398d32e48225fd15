/*
 * Parses table text into a JSON tree and reads typed fields out of it. A reader normally calls
 * Parse, then a shape check, then one field reader per value. Most field readers share two steps:
 * Field finds the value or reports it missing, and Kind reports a value of the wrong type. The
 * first failure fills the error text and returns false, so callers can chain reads with && and
 * keep that first message.
 */
#include "foundation/TableJson.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "foundation/PlainJsonScanner.h"

namespace TableJson {

using nlohmann::json;

namespace {

// The result points into obj, so it lasts only as long as obj is alive and unchanged. Null means
// the error is already written.
const json* Field(const json& obj, const char* field, std::string_view where, std::string& error) {
  auto it = obj.find(field);
  if (it == obj.end()) {
    error = std::string(where) + ": field \"" + field + "\" is missing";
    return nullptr;
  }
  return &*it;
}

// The caller works out ok itself, and must have ruled out a null v first, because the message
// prints the value found.
bool Kind(const json* v, bool ok, const char* field, const char* kind, std::string_view where, std::string& error) {
  if (ok) return true;
  error = std::string(where) + ": field \"" + field + "\" must be " + kind + ", found " + v->dump();
  return false;
}

}  // namespace

bool Parse(std::string_view text, std::string_view what, json& out, std::string& error) {
  // Plain tables go straight into the tree the library's parser would build; the library
  // reads whatever the scanner gives up on.
  using Tree = nlohmann::detail::json_sax_dom_parser<json>;
  // The scanner builds into its own tree, so giving up halfway leaves nothing half-built in out
  // before the library starts again from the beginning of the text.
  json scanned;
  Tree tree(scanned, false);
  if (PlainJsonScanner<Tree>(text, tree).Run() == PlainJsonScanner<Tree>::Result::Read) {
    out = std::move(scanned);
    return true;
  }
  // The last argument turns exceptions off; bad input then comes back as a discarded value, which
  // is tested next.
  out = json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) {
    error = std::string(what) + ": not valid JSON";
    return false;
  }
  return true;
}

bool RequireArrayOfObjects(const json& root, std::string_view what, std::string& error) {
  if (!root.is_array()) {
    error = std::string(what) + ": the root must be an array of rows";
    return false;
  }
  // An empty array passes, so a table with no rows is valid here.
  for (size_t i = 0; i < root.size(); ++i)
    if (!root[i].is_object()) {
      error = Where(what, i) + ": a row must be an object";
      return false;
    }
  return true;
}

bool RequireObject(const json& value, std::string_view what, std::string& error) {
  if (value.is_object()) return true;
  error = std::string(what) + ": must be an object";
  return false;
}

bool Text(const json& obj, const char* field, std::string& out, std::string_view where, std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v || !Kind(v, v->is_string(), field, "text", where, error)) return false;
  out = v->get<std::string>();
  return true;
}

bool TextOrNull(const json& obj, const char* field, std::string& out, bool& isNull, std::string_view where,
                std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v || !Kind(v, v->is_string() || v->is_null(), field, "text or null", where, error)) return false;
  isNull = v->is_null();
  // Null leaves out empty, so isNull is what tells a null from a written "".
  out = isNull ? std::string() : v->get<std::string>();
  return true;
}

bool Int(const json& obj, const char* field, int& out, std::string_view where, std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v) return false;
  bool ok = v->is_number_integer();
  if (ok) {
    auto value = v->get<long long>();
    // The value is read wide and compared before narrowing: 3000000000 is refused instead of being
    // cut to another number. A value written as 3.0 is refused earlier, since it is not stored as
    // an integer.
    ok = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (ok) out = static_cast<int>(value);
  }
  return Kind(v, ok, field, "a 32-bit integer", where, error);
}

bool Float(const json& obj, const char* field, float& out, std::string_view where, std::string& error) {
  double d = 0;
  // Going through Double means that a whole number such as 2 is accepted as well as 2.0.
  if (!Double(obj, field, d, where, error)) return false;
  out = static_cast<float>(d);
  return true;
}

bool Double(const json& obj, const char* field, double& out, std::string_view where, std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v || !Kind(v, v->is_number(), field, "a number", where, error)) return false;
  out = v->get<double>();
  return true;
}

bool Bool(const json& obj, const char* field, bool& out, std::string_view where, std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v || !Kind(v, v->is_boolean(), field, "true or false", where, error)) return false;
  out = v->get<bool>();
  return true;
}

bool Array(const json& obj, const char* field, const json*& out, std::string_view where, std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v || !Kind(v, v->is_array(), field, "an array", where, error)) return false;
  // Nothing is copied: the caller gets a pointer into obj and must keep obj alive while using it.
  out = v;
  return true;
}

bool IntList(const json& obj, const char* field, std::vector<int>& out, std::string_view where, std::string& error) {
  const json* v = Field(obj, field, where, error);
  if (!v) return false;
  if (v->is_string()) {
    if (SlashInts(v->get<std::string>(), out, error)) return true;
    // SlashInts knows only the cell, so the asset, row and field are put in front of its message
    // here.
    error = std::string(where) + ": field \"" + field + "\": " + error;
    return false;
  }
  if (!Kind(v, v->is_array(), field, "an int list", where, error)) return false;
  // The array form is collected aside, so a bad element leaves out untouched; the cell form writes
  // to out directly.
  std::vector<int> values;
  for (const json& e : *v) {
    if (!e.is_number_integer()) return Kind(&e, false, field, "an int list", where, error);
    values.push_back(e.get<int>());
  }
  out = std::move(values);
  return true;
}

// For "5/6/7" the parts start at 0, 2 and 4, and the last one ends the loop because no slash
// follows. On failure out keeps the parts read before the bad one.
bool SlashInts(std::string_view cell, std::vector<int>& out, std::string& error) {
  out.clear();
  size_t start = 0;
  while (true) {
    size_t end = cell.find('/', start);
    std::string_view part = cell.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be consumed, so "5/", "5//7", "5/ 6" and an empty cell all fail.
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) {
      error = "\"" + std::string(cell) + "\" is not a list of whole numbers separated by \"/\"";
      return false;
    }
    out.push_back(value);
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Rows count from 0: row 3 is the fourth element of the array.
std::string Where(std::string_view what, size_t row) { return std::string(what) + " row " + std::to_string(row); }

}  // namespace TableJson
