#pragma once

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;
class UiGroup;

struct DrawEntry {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas that orders it
  bool blocked = false;      // an enclosing group lets the pointer through
};

// Every enabled graphic on a canvas, back to front: canvases by sort order (then the order they
// were enabled in), inside a canvas depth first, later siblings on top. Rebuilt lazily after
// anything that can change the order (graphics or canvases enabled or disabled, reparenting,
// sibling moves, sort orders, group flags).
class DrawList {
 public:
  static void MarkDirty();
  // Forgets everything (a new runtime starts empty).
  static void Reset();
  static const std::vector<DrawEntry>& Entries();
  static const std::vector<Canvas*>& Canvases();

  static void Add(Graphic* graphic);
  static void Remove(Graphic* graphic);
  static void AddCanvas(Canvas* canvas);
  static void RemoveCanvas(Canvas* canvas);
  static void AddGroup(UiGroup* group);
  static void RemoveGroup(UiGroup* group);
};

}  // namespace engine::ui
