#pragma once

#include <string>
#include <vector>

namespace app {

// One picture made of several PNG files: each scaled into a cell of a grid, its caption under it.
// Drawn here (stb), so no outside program is needed to look at a run's pictures at a glance.
class ContactSheet {
 public:
  struct Entry {
    std::string file;
    std::string caption;  // printable ASCII; longer captions are cut to the cell
  };
  // Writes the sheet as a PNG. False with the reason when a picture cannot be read or the sheet
  // cannot be written.
  static bool Write(const std::vector<Entry>& pictures, const std::string& sheet, std::string& why);

  static constexpr int kColumns = 4;
  static constexpr int kCellWidth = 270;  // half the window's first width
  static constexpr int kCaptionHeight = 30;
  static constexpr int kGap = 12;
};

}  // namespace app
