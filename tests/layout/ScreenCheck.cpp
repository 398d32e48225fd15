#include "tests/layout/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace layout_test {
namespace {

constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

std::string RootOf(const std::string& path) { return path.substr(0, path.find('/')); }

bool IsAncestor(const std::string& a, const std::string& b) { return b.size() > a.size() && b.rfind(a + "/", 0) == 0; }

std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "[" << std::lround(b.x) << ", " << std::lround(b.y) << ", " << std::lround(b.w) << " x " << std::lround(b.h)
      << "]";
  return out.str();
}

// A crude advance of the fallback fonts: Latin about 0.6 em, CJK a full em.
float TextWidth(const std::string& text, int size) {
  float width = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += (bytes >= 3 ? 1.0f : 0.6f) * static_cast<float>(size);
    i += bytes;
  }
  return width;
}

CanvasFrame FrameOf(const ScreenShape& shape, float scale) {
  CanvasFrame f;
  f.scale = scale;
  f.screen = {0, 0, static_cast<float>(shape.width) / scale, static_cast<float>(shape.height) / scale};
  return f;
}

// Where the letters of a text fall: the width its string takes at its size (shrunk to fit as the
// text does), a line of its size high, placed in the box by the alignment.
Box InkOf(const Box& box, const std::string& text, const TextLook& look) {
  float size = static_cast<float>(look.size > 0 ? look.size : look.minSize);
  const float wide = TextWidth(text, static_cast<int>(size));
  if (wide > box.w && wide > 0) size = std::max(static_cast<float>(look.minSize), size * box.w / wide);
  size = std::min(size, box.h);
  const float w = std::min(box.w, TextWidth(text, static_cast<int>(size))), h = std::min(box.h, size);
  return {box.x + (box.w - w) * 0.5f * static_cast<float>(look.column),
          box.y + (box.h - h) * 0.5f * static_cast<float>(look.row), w, h};
}

}  // namespace

std::vector<Widget> ReadWidgets(const nlohmann::json& dump, const ScreenShape& shape,
                                const std::function<float(const std::string& root)>& scaleOf,
                                const std::function<TextLook(const std::string& path)>& lookOf) {
  std::vector<Widget> out;
  for (const auto& e : dump["entities"]) {
    if (!e.contains("rect")) continue;
    Widget w;
    w.path = e.value("path", "");
    w.root = RootOf(w.path);
    const float scale = scaleOf(w.root);
    if (scale <= 0) continue;
    // The dump's rectangles are on the reference screen, stretched to the screen's shape.
    const auto& r = e["rect"];
    const float sx = static_cast<float>(shape.width) / kReferenceWidth / scale;
    const float sy = static_cast<float>(shape.height) / kReferenceHeight / scale;
    w.box = {r["x"].get<float>() * sx, r["y"].get<float>() * sy, r["w"].get<float>() * sx, r["h"].get<float>() * sy};
    w.takesPointer = e.value("blocksPointer", false) && e.value("alpha", 0.0) > 0;
    w.text = e.value("text", "");
    const bool shown = e.value("alpha", 0.0) > 0.01;
    if (e.contains("text")) {
      const TextLook look = lookOf(w.path);
      w.minFontSize = look.minSize;
      w.ink = InkOf(w.box, w.text, look);
      if (!shown) w.text.clear();
    }
    w.picture = shown && e.contains("sprite");
    out.push_back(std::move(w));
  }
  return out;
}

std::vector<std::string> Faults(const std::vector<Widget>& widgets, const ScreenShape& shape,
                                const std::function<float(const std::string& root)>& scaleOf) {
  std::vector<std::string> faults;
  std::map<std::string, const Widget*> byPath;
  for (const Widget& w : widgets) byPath[w.path] = &w;
  // Rows of two lists may share a name (cards are named by their index in their series): a
  // widget's parent is the nearest entity of that path before it, as the dump walks depth first.
  std::map<std::string, const Widget*> seen;
  std::vector<const Widget*> touch, texts, drawn;
  auto under = [](std::vector<const Widget*>& list, const std::string& root) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Widget* t) { return t->root == root; }), list.end());
  };
  for (const Widget& w : widgets) {
    seen[w.path] = &w;
    // Scaled to nothing (a pop-up before it opens): not on the screen.
    if (w.box.w < 0.5f || w.box.h < 0.5f) continue;
    const CanvasFrame frame = FrameOf(shape, scaleOf(w.root));
    // A backdrop over the whole screen blocks taps on purpose; it is no widget.
    const bool backdrop = w.box.w >= frame.screen.w - 1 && w.box.h >= frame.screen.h - 1;
    // A backdrop covers what its canvas drew before it: that takes no taps while it is up.
    if (w.takesPointer && backdrop) {
      under(touch, w.root);
      under(texts, w.root);
      under(drawn, w.root);
    }
    // What a dimmed backdrop covers is drawn over only by the panel on it.
    if (w.picture && backdrop) under(drawn, w.root);
    if (w.takesPointer && !backdrop) {
      touch.push_back(&w);
      if (w.box.w < kMinTouch - 0.5f || w.box.h < kMinTouch - 0.5f)
        faults.push_back(w.path + " " + Describe(w.box) + " is smaller than 120 x 120");
      const float notch = shape.notch / frame.scale;
      const Box safe{kMargin, kMargin + notch, frame.screen.w - 2 * kMargin, frame.screen.h - 2 * kMargin - notch};
      if (!safe.Contains(w.box))
        faults.push_back(w.path + " " + Describe(w.box) + " is outside the margin " + Describe(safe));
    }
    if (w.picture && !backdrop) drawn.push_back(&w);
    if (!w.text.empty()) {
      texts.push_back(&w);
      drawn.push_back(&w);
      if (frame.screen.Overlaps(w.ink) && !frame.screen.Contains(w.ink))
        faults.push_back(w.path + " \"" + w.text + "\" " + Describe(w.ink) + " is cut off by the screen's edge " +
                         Describe(frame.screen));
      const size_t slash = w.path.rfind('/');
      auto parent = slash == std::string::npos ? seen.end() : seen.find(w.path.substr(0, slash));
      if (parent != seen.end() && parent->second->path != w.root && !parent->second->box.Contains(w.box))
        faults.push_back(w.path + " " + Describe(w.box) + " sticks out of its box " + Describe(parent->second->box));
      const float fit = static_cast<float>(w.minFontSize);
      if (fit > w.box.h + 0.5f || TextWidth(w.text, w.minFontSize) > w.box.w + 0.5f)
        faults.push_back(w.path + " \"" + w.text + "\" does not fit " + Describe(w.box) + " even at size " +
                         std::to_string(w.minFontSize));
    }
  }
  for (size_t i = 0; i < touch.size(); ++i)
    for (size_t j = i + 1; j < touch.size(); ++j) {
      const Widget& a = *touch[i];
      const Widget& b = *touch[j];
      if (a.root != b.root || IsAncestor(a.path, b.path) || IsAncestor(b.path, a.path)) continue;
      // One wholly on another (a gun on its space) is a drop onto it, not an overlap.
      if (a.box.Contains(b.box) || b.box.Contains(a.box)) continue;
      if (a.box.Overlaps(b.box))
        faults.push_back(a.path + " " + Describe(a.box) + " overlaps " + b.path + " " + Describe(b.box));
    }
  // A button half over another widget's text hides the text or steals its taps; a label laid
  // wholly on a button, or its own, is the button's.
  for (const Widget* p : touch)
    for (const Widget* t : texts) {
      if (p->root != t->root || IsAncestor(p->path, t->path) || IsAncestor(t->path, p->path)) continue;
      if (p->box.Contains(t->box) || t->box.Contains(p->box)) continue;
      if (p->box.Overlaps(t->box))
        faults.push_back(p->path + " " + Describe(p->box) + " overlaps the text " + t->path + " " + Describe(t->box));
    }
  // A text lies clear of every other text, and on a picture wholly or not at all: letters half over
  // a bar or a badge are lost in it. Its own pictures (its ancestors) are its box.
  for (const Widget* t : texts)
    for (const Widget* o : drawn) {
      if (o == t || o->root != t->root || IsAncestor(o->path, t->path) || IsAncestor(t->path, o->path)) continue;
      if (!o->text.empty()) {
        if (o > t && o->ink.Overlaps(t->ink))
          faults.push_back(t->path + " \"" + t->text + "\" " + Describe(t->ink) + " overlaps the text " + o->path +
                           " \"" + o->text + "\" " + Describe(o->ink));
        continue;
      }
      if (!o->box.Overlaps(t->ink) || o->box.Contains(t->ink)) continue;
      // On a badge of its own drawn over that picture, the text keeps its own ground.
      bool backed = false;
      for (size_t slash = t->path.rfind('/'); slash != std::string::npos && !backed;
           slash = slash == 0 ? std::string::npos : t->path.rfind('/', slash - 1)) {
        auto a = byPath.find(t->path.substr(0, slash));
        backed = a != byPath.end() && a->second->picture && a->second > o && a->second->box.Contains(t->ink);
      }
      if (!backed)
        faults.push_back(t->path + " \"" + t->text + "\" " + Describe(t->ink) + " lies half over " + o->path + " " +
                         Describe(o->box));
    }
  return faults;
}

}  // namespace layout_test
