#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGroup.h"

namespace engine::ui {
namespace {
struct State {
  std::vector<Canvas*> canvases;
  std::vector<DrawEntry> entries;
  bool dirty = true;
};
State& S() {
  static State s;
  return s;
}

void Collect(Entity& e, Canvas* owner, bool blocked, std::vector<DrawEntry>& out) {
  if (!e.activeInHierarchy()) return;
  for (const auto& c : e.components()) {
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()))
      if (canvas != owner && canvas->isActiveAndEnabled() && canvas->overrideSorting()) return;
  }
  bool ignoreAbove = false;
  bool lets = false;
  for (const auto& c : e.components())
    if (auto* g = dynamic_cast<UiGroup*>(c.get()))
      if (g->isActiveAndEnabled()) {
        ignoreAbove = ignoreAbove || g->ignoreParentGroups();
        lets = lets || !g->blocksPointer();
      }
  blocked = (ignoreAbove ? false : blocked) || lets;
  for (const auto& c : e.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()))
      if (g->registered()) out.push_back({g, owner, blocked});
  for (Transform* child : e.transform().children()) Collect(child->entity(), owner, blocked, out);
}

void Rebuild() {
  State& s = S();
  std::vector<Canvas*> roots;
  for (Canvas* c : s.canvases)
    if (c->sortsItself()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  s.entries.clear();
  for (Canvas* c : roots) {
    // Groups above a nested canvas still apply to it.
    bool blocked = false;
    if (Transform* p = c->transform().parent()) blocked = !UiGroup::EffectiveBlocksPointer(p->entity());
    Collect(c->entity(), c, blocked, s.entries);
  }
  s.dirty = false;
}
}  // namespace

void DrawList::MarkDirty() { S().dirty = true; }

const std::vector<DrawEntry>& DrawList::Entries() {
  if (S().dirty) Rebuild();
  return S().entries;
}

const std::vector<Canvas*>& DrawList::Canvases() { return S().canvases; }

void DrawList::Add(Graphic*) { MarkDirty(); }
void DrawList::Remove(Graphic* graphic) {
  State& s = S();
  // Drop it at once: the entries hold raw pointers.
  s.entries.erase(
      std::remove_if(s.entries.begin(), s.entries.end(), [&](const DrawEntry& e) { return e.graphic == graphic; }),
      s.entries.end());
  s.dirty = true;
}

void DrawList::AddCanvas(Canvas* canvas) {
  State& s = S();
  if (std::find(s.canvases.begin(), s.canvases.end(), canvas) == s.canvases.end()) s.canvases.push_back(canvas);
  s.dirty = true;
}

void DrawList::RemoveCanvas(Canvas* canvas) {
  State& s = S();
  s.canvases.erase(std::remove(s.canvases.begin(), s.canvases.end(), canvas), s.canvases.end());
  s.entries.erase(
      std::remove_if(s.entries.begin(), s.entries.end(), [&](const DrawEntry& e) { return e.canvas == canvas; }),
      s.entries.end());
  s.dirty = true;
}

}  // namespace engine::ui
