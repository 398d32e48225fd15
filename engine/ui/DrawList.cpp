/*
 * Keeps registries of enabled canvases, graphics and groups, and flattens them into one
 * back-to-front list. Changes only set a dirty flag; Entries rebuilds when it finds the flag set,
 * so many changes between two reads cost one rebuild. Rebuild gathers facts per entity, sorts the
 * canvases that order themselves, then has Collect walk the hierarchy below each. Removing a
 * graphic or canvas also purges its entries at once.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiGroup.h"

namespace engine::ui {
namespace {
struct State {
  std::vector<Canvas*> canvases;
  std::vector<Graphic*> graphics;
  std::vector<UiGroup*> groups;
  std::vector<DrawEntry> entries;
  bool dirty = true;
};
State& S() {
  static State s;
  return s;
}

// What the walk needs to know of one entity, gathered from the registries (no component scans).
struct Info {
  std::vector<Graphic*> graphics;
  bool lets = false;         // a group lets the pointer through
  bool ignoreAbove = false;  // a group ignores the groups above
  bool ownCanvas = false;    // a canvas that orders itself
};
using InfoMap = std::unordered_map<const Entity*, Info>;

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Adds an entity's graphics before those of its children, so children land on top. An inactive
// entity ends the walk for its whole subtree.
void Collect(const Entity& e, Canvas* owner, bool blocked, const InfoMap& info, std::vector<DrawEntry>& out) {
  if (!e.activeInHierarchy()) return;
  auto it = info.find(&e);
  if (it != info.end()) {
    const Info& i = it->second;
    // A nested canvas that orders itself is skipped with its subtree here, since Rebuild walks it
    // separately; without this its graphics would be listed twice. The owner test lets a canvas's
    // own walk past its first entity.
    if (i.ownCanvas && &owner->entity() != &e) return;  // ordered on its own
    // Under a group that lets the pointer through, `blocked` is true and stays true for a plain
    // child group. A child group that ignores the groups above and blocks the pointer itself turns
    // it back to false for its subtree.
    blocked = (i.ignoreAbove ? false : blocked) || i.lets;
    for (Graphic* g : i.graphics) out.push_back({g, owner, blocked});
  }
  for (Transform* child : e.transform().children()) Collect(child->entity(), owner, blocked, info, out);
}

void Rebuild() {
  State& s = S();
  InfoMap info;
  info.reserve(s.graphics.size() + s.groups.size() + s.canvases.size());
  for (Graphic* g : s.graphics) info[&g->entity()].graphics.push_back(g);
  for (UiGroup* g : s.groups) {
    Info& i = info[&g->entity()];
    i.lets = i.lets || !g->blocksPointer();
    i.ignoreAbove = i.ignoreAbove || g->ignoreParentGroups();
  }
  std::vector<Canvas*> roots;
  for (Canvas* c : s.canvases)
    if (c->sortsItself()) {
      roots.push_back(c);
      info[&c->entity()].ownCanvas = true;
    }
  // Components of one entity in their order on it.
  for (auto& [entity, i] : info)
    if (i.graphics.size() > 1) {
      // The registry holds graphics in the order they were enabled, which can differ from their
      // order on the entity.
      const auto& comps = entity->components();
      auto index = [&](const Graphic* g) {
        for (size_t k = 0; k < comps.size(); ++k)
          if (comps[k].get() == g) return k;
        return comps.size();
      };
      std::sort(i.graphics.begin(), i.graphics.end(),
                [&](const Graphic* a, const Graphic* b) { return index(a) < index(b); });
    }
  // Stable, so canvases with equal sort orders keep their registration order.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  s.entries.clear();
  for (Canvas* c : roots) {
    // Groups above a canvas that orders itself still apply to it.
    bool blocked = false;
    // The walk starts at the canvas, so the state above it has to be asked for. Groups on the
    // canvas's own entity are left to Collect.
    if (Transform* p = c->transform().parent()) blocked = !UiGroup::EffectiveBlocksPointer(p->entity());
    Collect(c->entity(), c, blocked, info, s.entries);
  }
  s.dirty = false;
}
}  // namespace

void DrawList::MarkDirty() { S().dirty = true; }
void DrawList::Reset() { S() = State{}; }

// The reference is to the shared list, which later removals and rebuilds change in place; don't
// hold it across them.
const std::vector<DrawEntry>& DrawList::Entries() {
  if (S().dirty) Rebuild();
  return S().entries;
}

// In registration order and with nested canvases included, so callers test for roots themselves.
const std::vector<Canvas*>& DrawList::Canvases() { return S().canvases; }

void DrawList::Add(Graphic* graphic) {
  State& s = S();
  if (std::find(s.graphics.begin(), s.graphics.end(), graphic) == s.graphics.end()) s.graphics.push_back(graphic);
  s.dirty = true;
}

void DrawList::Remove(Graphic* graphic) {
  State& s = S();
  Erase(s.graphics, graphic);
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
  Erase(s.canvases, canvas);
  s.entries.erase(
      std::remove_if(s.entries.begin(), s.entries.end(), [&](const DrawEntry& e) { return e.canvas == canvas; }),
      s.entries.end());
  s.dirty = true;
}

void DrawList::AddGroup(UiGroup* group) {
  State& s = S();
  if (std::find(s.groups.begin(), s.groups.end(), group) == s.groups.end()) s.groups.push_back(group);
  s.dirty = true;
}

// Entries hold no group pointers, so nothing needs purging here.
void DrawList::RemoveGroup(UiGroup* group) {
  Erase(S().groups, group);
  S().dirty = true;
}

}  // namespace engine::ui
