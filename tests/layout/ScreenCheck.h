#pragma once
// Checks of a screen's dump at a screen shape: pointer-taking widgets big enough to touch, inside
// the safe margin, not overlapping one another on a canvas, and texts inside their boxes.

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
};

inline constexpr float kMinTouch = 120;  // reference pixels
inline constexpr float kMargin = 40;

struct CanvasFrame {
  float scale = 1;  // screen pixels per canvas unit
  Box screen;       // the whole screen in canvas units
};

// The widgets of a dump at the shape; `frameOf` gives a root canvas's scale (null: not a canvas).
// `fontOf` gives a text's smallest size by path.
std::vector<Widget> ReadWidgets(const nlohmann::json& dump, const ScreenShape& shape,
                                const std::function<float(const std::string& root)>& scaleOf,
                                const std::function<int(const std::string& path)>& minFontOf);

// Every fault of the widgets at the shape, one line each; empty when the screen passes.
std::vector<std::string> Faults(const std::vector<Widget>& widgets, const ScreenShape& shape,
                                const std::function<float(const std::string& root)>& scaleOf);

}  // namespace layout_test
