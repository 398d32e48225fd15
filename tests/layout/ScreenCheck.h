#pragma once
// Checks of a screen's dump at a screen shape: pointer-taking widgets big enough to touch, inside
// the safe margin, not overlapping one another on a canvas; texts inside their boxes, not cut off
// by the screen's edge, and clear of other texts and of pictures they do not lie wholly on.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace layout_test {

// A phone or tablet: its size in pixels and the notch's inset at the top, in pixels.
struct ScreenShape {
  const char* name;
  int width, height;
  float notch;
};

struct Box {
  float x, y, w, h;  // canvas units, origin top left
  bool Contains(const Box& o, float slack = 0.5f) const {
    return o.x >= x - slack && o.y >= y - slack && o.x + o.w <= x + w + slack && o.y + o.h <= y + h + slack;
  }
  bool Overlaps(const Box& o, float slack = 0.5f) const {
    return o.x < x + w - slack && x < o.x + o.w - slack && o.y < y + h - slack && y < o.y + o.h - slack;
  }
};

// One entity of a dump as the checks see it.
struct Widget {
  std::string path;
  std::string root;  // the root canvas the entity lies under
  Box box;
  bool takesPointer = false;
  std::string text;
  int minFontSize = 0;  // the smallest size the text may shrink to (0: not a text)
  Box ink;              // where a text's letters fall in its box (estimated from its size and alignment)
  bool picture = false;  // a drawn picture (an image not clear)
};

// What the checks need of a text beyond the dump: its sizes and where in its box it is aligned.
struct TextLook {
  int minSize = 0;  // the smallest size it may shrink to
  int size = 0;     // its size
  int column = 1;   // 0 left, 1 centre, 2 right
  int row = 1;      // 0 top, 1 middle, 2 bottom
};

inline constexpr float kMinTouch = 120;  // reference pixels
inline constexpr float kMargin = 40;

struct CanvasFrame {
  float scale = 1;  // screen pixels per canvas unit
  Box screen;       // the whole screen in canvas units
};

// The widgets of a dump at the shape; `scaleOf` gives a root canvas's scale (0: not a canvas),
// `lookOf` a text's sizes and alignment by path.
std::vector<Widget> ReadWidgets(const nlohmann::json& dump, const ScreenShape& shape,
                                const std::function<float(const std::string& root)>& scaleOf,
                                const std::function<TextLook(const std::string& path)>& lookOf);

// Every fault of the widgets at the shape, one line each; empty when the screen passes.
std::vector<std::string> Faults(const std::vector<Widget>& widgets, const ScreenShape& shape,
                                const std::function<float(const std::string& root)>& scaleOf);

}  // namespace layout_test
