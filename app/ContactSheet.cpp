/*
 * Builds one PNG out of many pictures. Write makes two passes: the first loads every picture and
 * finds the cell height they share, the second scales each one, copies it into its place on an RGB
 * canvas and draws its caption below. The canvas can be sized only between the two, once that
 * height is known. Any failure returns early with the reason in `why`, before the sheet is
 * written.
 */
#include "app/ContactSheet.h"

#include <stb_easy_font.h>
#include <stb_image.h>
#include <stb_image_resize.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace app {
namespace {
constexpr uint8_t kBackground[3] = {24, 26, 40};
constexpr uint8_t kInk[3] = {235, 235, 240};
constexpr int kTextScale = 2;  // the font's 6-pixel letters drawn twice their size

struct Canvas {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  void Fill(int x0, int y0, int x1, int y1, const uint8_t colour[3]) {
    // The right and bottom edges are exclusive, and the rectangle is clipped to the canvas, so
    // callers may pass one that reaches outside.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
        std::copy_n(colour, 3,
                    &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3]);
  }
};

// The caption's letters, as the font's quads filled on the canvas, cut to `maxWidth` pixels.
void Caption(Canvas& canvas, std::string text, int x, int y, int maxWidth) {
  while (!text.empty() && stb_easy_font_width(text.data()) * kTextScale > maxWidth) text.pop_back();
  // This must match the 16-byte vertex that stb_easy_font_print writes: three floats and four
  // colour bytes.
  struct Vertex {
    float x, y, z;
    uint8_t colour[4];
  };
  // Room for 70 quads of four vertices for each character; the extra four keep the buffer from
  // being empty when the text is.
  std::vector<Vertex> quads(text.size() * 70 * 4 + 4);
  const int count =
      stb_easy_font_print(0, 0, text.data(), nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(Vertex)));
  for (int q = 0; q < count; ++q) {
    // Corners 0 and 2 of a quad are its top left and bottom right, enough to fill it as a
    // rectangle.
    const Vertex* v = &quads[static_cast<size_t>(q) * 4];
    canvas.Fill(x + static_cast<int>(v[0].x) * kTextScale, y + static_cast<int>(v[0].y) * kTextScale,
                x + static_cast<int>(v[2].x) * kTextScale, y + static_cast<int>(v[2].y) * kTextScale, kInk);
  }
}
}  // namespace

bool ContactSheet::Write(const std::vector<Entry>& pictures, const std::string& sheet, std::string& why) {
  // With no pictures `columns` below would be 0, and the row count would divide by it.
  if (pictures.empty()) {
    why = "no pictures for the contact sheet";
    return false;
  }
  struct Loaded {
    std::unique_ptr<uint8_t, void (*)(void*)> pixels{nullptr, stbi_image_free};
    int width = 0, height = 0;
  };
  std::vector<Loaded> loaded(pictures.size());
  // Each height is rounded up, so no picture is taller than the cell at full cell width: 500x333
  // needs 179.82 and gets 180.
  int cellHeight = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    int channels = 0;
    Loaded& l = loaded[i];
    // The final 3 asks for RGB whatever channels the file has, which the three-byte copies below
    // rely on.
    l.pixels.reset(stbi_load(pictures[i].file.c_str(), &l.width, &l.height, &channels, 3));
    if (!l.pixels || l.width <= 0 || l.height <= 0) {
      why = "cannot read the picture " + pictures[i].file;
      return false;
    }
    // Cells take the tallest picture's shape; narrower ones sit centred.
    cellHeight = std::max(cellHeight, (l.height * kCellWidth + l.width - 1) / l.width);
  }
  const int columns = std::min<int>(kColumns, static_cast<int>(pictures.size()));
  // Rounds up: five pictures take 4 columns and 2 rows, three take 3 columns and 1 row.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const int cellTall = cellHeight + kCaptionHeight;
  Canvas canvas;
  canvas.width = kGap + columns * (kCellWidth + kGap);
  canvas.height = kGap + rows * (cellTall + kGap);
  canvas.rgb.resize(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 3);
  canvas.Fill(0, 0, canvas.width, canvas.height, kBackground);
  std::vector<uint8_t> cell;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Loaded& l = loaded[i];
    // The larger product belongs to the side that limits the size. In a cell 480 high a 1000x1000
    // picture gives 480000 against 270000, so it becomes 270x270. The floor of 1 below keeps a
    // very wide picture from vanishing.
    const int scale = std::max(l.width * cellHeight, l.height * kCellWidth);  // fit both sides
    const int w = std::max(1, l.width * kCellWidth * cellHeight / scale);
    const int h = std::max(1, l.height * kCellWidth * cellHeight / scale);
    cell.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
    if (!stbir_resize_uint8(l.pixels.get(), l.width, l.height, 0, cell.data(), w, h, 0, 3)) {
      why = "cannot scale the picture " + pictures[i].file;
      return false;
    }
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const int x0 = kGap + column * (kCellWidth + kGap) + (kCellWidth - w) / 2;
    const int y0 = kGap + row * (cellTall + kGap);
    // Copied row by row, because a canvas row is longer than a cell row.
    for (int y = 0; y < h; ++y)
      std::copy_n(
          &cell[static_cast<size_t>(y) * static_cast<size_t>(w) * 3], static_cast<size_t>(w) * 3,
          &canvas.rgb[(static_cast<size_t>(y0 + y) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x0)) * 3]);
    Caption(canvas, pictures[i].caption, kGap + column * (kCellWidth + kGap) + 4, y0 + cellHeight + 6, kCellWidth - 8);
  }
  if (!stbi_write_png(sheet.c_str(), canvas.width, canvas.height, 3, canvas.rgb.data(), canvas.width * 3)) {
    why = "cannot write the contact sheet " + sheet;
    return false;
  }
  return true;
}

}  // namespace app
