/*
 * Joins prefix and row name exactly as given, so a prefix has to end with its own slash.
 */
#include "content/kit/Rows.h"

#include <utility>

namespace content::kit {

const Placement& Rows::operator[](std::string_view row) const {
  std::string path(prefix_);
  path += row;
  return layout()[path];
}

Placement Rows::As(std::string_view row, std::string name) const {
  Placement at = (*this)[row];
  at.name = std::move(name);
  return at;
}

}  // namespace content::kit
