#pragma once

#include <string>
#include <string_view>

#include "content/kit/Layout.h"

namespace content::kit {

// The rows of one part of a screen's layout table: a template names its rows below `prefix`
// ("StorePanel/Card/" + "btn_Close"). It holds names only, so a table read again (Layout::Reset)
// is the one it reads.
class Rows {
 public:
  constexpr Rows(std::string_view screen, std::string_view prefix) : screen_(screen), prefix_(prefix) {}

  const Layout& layout() const { return Layout::Of(screen_); }
  // The row `prefix` + `row` (a missing one is logged, as Layout's own lookup does).
  const Placement& operator[](std::string_view row) const;
  // The same row under another name: the parts every page of a panel has, each its own entity.
  Placement As(std::string_view row, std::string name) const;
  // The first part of the prefix: the name of the panel the rows are laid out on.
  std::string_view root() const { return prefix_.substr(0, prefix_.find('/')); }

 private:
  std::string_view screen_;
  std::string_view prefix_;
};

}  // namespace content::kit
