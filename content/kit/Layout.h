#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace content::kit {

// Where one widget of a screen sits: both anchors at `anchor` (fractions of the parent), the
// position from that anchor and the size, in reference pixels (y up).
struct Placement {
  std::string name;  // the path below the screen's root, "StatusBar/CoinIcon"
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position{0, 0};
  engine::Vector2 size{0, 0};
  std::string picture = {};  // the generated picture the widget wears (an asset path), or none
};

// A screen's table of placements, one row a widget: [name, anchor, x, y, width, height] and, for a
// widget that wears a generated picture, its name as a seventh column; the anchor one of "center",
// "top", "bottom", "left", "right", "top-left", "top-right", "bottom-left", "bottom-right". Read
// from the asset "Layouts/<screen>".
class Layout {
 public:
  // The screen's table, read once; a table that cannot be read is refused whole (logged with the
  // row and column) and every lookup in it then misses.
  static const Layout& Of(std::string_view screen);
  // Reads a table's text; false with the row and column named in `error`.
  static bool Parse(std::string_view screen, const std::string& text, Layout& out, std::string& error);
  // Forgets the tables read so far.
  static void Reset();

  // The row of that name; a missing row logs an error naming the screen and the row, and gives an
  // empty box at the centre.
  const Placement& operator[](std::string_view name) const;
  bool Has(std::string_view name) const { return rows_.count(std::string(name)) != 0; }
  const std::string& screen() const { return screen_; }
  const std::map<std::string, Placement, std::less<>>& rows() const { return rows_; }
  // The rows looked up so far, so a test can list the rows nothing looks up.
  const std::set<std::string, std::less<>>& asked() const { return asked_; }

 private:
  std::string screen_;
  std::map<std::string, Placement, std::less<>> rows_;
  mutable Placement missing_;
  mutable std::set<std::string, std::less<>> asked_;
};

}  // namespace content::kit
