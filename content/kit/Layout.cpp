/*
 * Reads a screen's placement table from JSON and serves its rows by name. Of looks in a cache
 * first, then loads and parses the asset, and stores the result whether or not that worked, so a
 * refused table is reported once until Reset. Lookups return references into the cached table and
 * note which names were asked for.
 */
#include "content/kit/Layout.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace content::kit {
namespace {

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<Layout>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Layout>, std::less<>> cache;
  return cache;
}

struct NamedAnchor {
  const char* name;
  engine::Vector2 at;
};

// Fractions of the parent with y up, so the top is y = 1.
constexpr std::array<NamedAnchor, 9> kAnchors = {{
    {"center", {0.5f, 0.5f}},
    {"top", {0.5f, 1}},
    {"bottom", {0.5f, 0}},
    {"left", {0, 0.5f}},
    {"right", {1, 0.5f}},
    {"top-left", {0, 1}},
    {"top-right", {1, 1}},
    {"bottom-left", {0, 0}},
    {"bottom-right", {1, 0}},
}};

constexpr std::array<const char*, 7> kColumns = {"name", "anchor", "x", "y", "width", "height", "picture"};
constexpr size_t kPlaced = 6;  // the columns every row has; the picture is optional

// Rows and columns are counted from 1 in messages: row 0, column 2 reads "row 1 column 3 (x)".
std::string At(std::string_view screen, size_t row, size_t column) {
  return "Layouts/" + std::string(screen) + " row " + std::to_string(row + 1) + " column " +
         std::to_string(column + 1) + " (" + kColumns[column] + ")";
}

}  // namespace

// Stops at the first bad row, leaving the rows before it in `out`; a caller must discard `out` on
// false, as Of does.
bool Layout::Parse(std::string_view screen, const std::string& text, Layout& out, std::string& error) {
  out = Layout();
  out.screen_ = screen;
  // The last argument turns exceptions off, so broken text comes back as a discarded value and is
  // refused below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("rows") || !doc["rows"].is_array()) {
    error = "Layouts/" + std::string(screen) + ": not an object with a \"rows\" list";
    return false;
  }
  const nlohmann::json& rows = doc["rows"];
  for (size_t r = 0; r < rows.size(); ++r) {
    const nlohmann::json& row = rows[r];
    if (!row.is_array() || (row.size() != kPlaced && row.size() != kColumns.size())) {
      error = "Layouts/" + std::string(screen) + " row " + std::to_string(r + 1) + ": expected " +
              std::to_string(kPlaced) + " or " + std::to_string(kColumns.size()) + " columns";
      return false;
    }
    Placement p;
    if (!row[0].is_string() || row[0].get<std::string>().empty()) {
      error = At(screen, r, 0) + ": not a name";
      return false;
    }
    p.name = row[0].get<std::string>();
    bool known = false;
    if (row[1].is_string())
      for (const NamedAnchor& a : kAnchors)
        if (row[1].get<std::string>() == a.name) {
          p.anchor = a.at;
          known = true;
        }
    if (!known) {
      error = At(screen, r, 1) + ": not an anchor name";
      return false;
    }
    std::array<float, 4> numbers{};
    for (size_t c = 2; c < kPlaced; ++c) {
      if (!row[c].is_number() || !std::isfinite(row[c].get<double>())) {
        error = At(screen, r, c) + ": not a number";
        return false;
      }
      numbers[c - 2] = row[c].get<float>();
      // Columns 4 and 5 are the width and height, stored at numbers[2] and numbers[3]. The x and y
      // before them may be negative.
      if (c >= 4 && numbers[c - 2] < 0) {
        error = At(screen, r, c) + ": below 0";
        return false;
      }
    }
    p.position = {numbers[0], numbers[1]};
    p.size = {numbers[2], numbers[3]};
    if (row.size() == kColumns.size()) {
      if (!row[kPlaced].is_string() || row[kPlaced].get<std::string>().empty()) {
        error = At(screen, r, kPlaced) + ": not a picture name";
        return false;
      }
      p.picture = row[kPlaced].get<std::string>();
    }
    // emplace does not replace an existing row, so a repeated name is caught here instead of the
    // later row being lost silently.
    if (!out.rows_.emplace(p.name, p).second) {
      error = At(screen, r, 0) + ": \"" + p.name + "\" is already a row";
      return false;
    }
  }
  return true;
}

const Layout& Layout::Of(std::string_view screen) {
  auto& cache = Cache();
  if (auto it = cache.find(screen); it != cache.end()) return *it->second;
  auto layout = std::make_unique<Layout>();
  layout->screen_ = screen;
  const std::string path = "Layouts/" + std::string(screen);
  // A missing asset adds no error here; the empty table is cached, and each lookup in it then logs
  // its own miss.
  if (auto asset = engine::Assets::Load<engine::TextAsset>(path)) {
    std::string error;
    if (!Parse(screen, asset->text, *layout, error)) {
      engine::Log::Error("Layout refused: " + error);
      *layout = Layout();
      layout->screen_ = screen;
    }
  }
  return *cache.emplace(std::string(screen), std::move(layout)).first->second;
}

// Destroys the tables, so references got from Of or from a lookup must not be kept across this
// call.
void Layout::Reset() { Cache().clear(); }

const Placement& Layout::operator[](std::string_view name) const {
  if (auto it = rows_.find(name); it != rows_.end()) {
    asked_.insert(it->first);
    return it->second;
  }
  engine::Log::Error("Layouts/" + screen_ + " has no row \"" + std::string(name) + "\"");
  // One placeholder serves all misses of this table, so the next miss overwrites what an earlier
  // reference shows.
  missing_ = Placement();
  missing_.name = name;
  return missing_;
}

}  // namespace content::kit
