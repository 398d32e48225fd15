/*
 * Keeps one shared list of enabled layout groups and rebuilds them in a single pass. Groups join
 * in OnEnabled and leave in OnDisabled, while RebuildAll goes through them by depth, so an inner
 * group measures itself after the outer one has sized it. Concrete groups supply Rebuild, built on
 * LayoutChildren and Place.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"

namespace engine::ui {
namespace {
std::vector<LayoutGroup*>& Groups() {
  static std::vector<LayoutGroup*> groups;
  return groups;
}
int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

void LayoutGroup::OnEnabled() { Groups().push_back(this); }
void LayoutGroup::OnDisabled() {
  auto& g = Groups();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void LayoutGroup::Reset() { Groups().clear(); }

void LayoutGroup::RebuildAll() {
  // Works on a copy holding Refs, because a Rebuild may enable, disable or destroy groups and so
  // change the shared list during the loop.
  std::vector<std::pair<int, Ref<LayoutGroup>>> order;
  for (LayoutGroup* g : Groups()) order.emplace_back(Depth(g->transform()), Ref<LayoutGroup>(g));
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, ref] : order)
    if (LayoutGroup* g = ref.Get())
      if (g->isActiveAndEnabled()) Runtime::Guard(*g, "Layout", [g] { g->Rebuild(); });
}

std::vector<UiTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<UiTransform*> out;
  for (Transform* child : transform().children())
    if (child->entity().activeSelf())
      if (auto* ui = dynamic_cast<UiTransform*>(child)) out.push_back(ui);
  return out;
}

void LayoutGroup::Place(UiTransform& child, float x, float y, const Vector2& size) {
  const Vector2 corner(0, 1);
  if (child.anchorMin() != corner || child.anchorMax() != corner) child.SetAnchors(corner, corner);
  child.SetSizeDelta(size);
  // The anchored position locates the pivot, with y upward: size (100, 40), pivot (0.5, 0.5) at
  // (10, 20) gives (60, -40).
  const Vector2 p(x + size.x * child.pivot().x, -(y + size.y * (1 - child.pivot().y)));
  if (p != child.anchoredPosition()) child.SetAnchoredPosition(p);
}

// The enum counts row by row in threes: value 5 is column 2, row 1, giving 1 and 0.5.
float LayoutGroup::alignX() const { return static_cast<float>(static_cast<int>(alignment_) % 3) * 0.5f; }
float LayoutGroup::alignY() const { return static_cast<float>(static_cast<int>(alignment_) / 3) * 0.5f; }

}  // namespace engine::ui
