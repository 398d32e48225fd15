/*
 * Places overlapping rectangles and asks which entity is hit at a screen point. Draw order decides
 * who is asked first: later siblings, children and canvases with a higher sort order come before
 * the rest. An entity that refuses the pointer lets the search go on to what lies beneath, so many
 * tests put an "under" rectangle there to tell refusal from a plain miss. An empty name means that
 * nothing was hit.
 */
#include "UiFixture.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiGroup.h"

namespace uitest {
namespace {

// Refuses points left of its centre, as a hole-cut overlay refuses its hole.
class HalfMask : public Image {
 public:
  // A point that cannot be mapped onto the rectangle's plane is refused too. The conversion must
  // come first, since local holds a result only when it succeeds.
  bool AcceptsHit(const Vector2& screenPoint, const void* camera) const override {
    Vector2 local;
    return ScreenPointToLocalPoint(*uiTransform(), screenPoint, camera, local) && local.x >= 0;
  }
};

using HitTest = UiFixture;

TEST_F(HitTest, LaterSiblingIsOnTopAndRaycastAllListsTopFirst) {
  Rect("a", {500, 500}, {200, 200});
  Entity* b = Rect("b", {550, 500}, {200, 200});
  std::string name;
  // a covers x from 400 to 600 and b from 450 to 650, so both lie under 520 but only a under 420.
  HitName({520, 500}, &name);
  EXPECT_EQ(name, "b");
  HitName({420, 500}, &name);
  EXPECT_EQ(name, "a");
  HitName({900, 900}, &name);
  EXPECT_EQ(name, "") << "the canvas itself has no graphic";
  std::vector<std::string> all;
  for (const UiHit& h : Events().RaycastAll({520, 500})) all.push_back(h.entity->name());
  EXPECT_EQ(all, (std::vector<std::string>{"b", "a"}));

  // Moving a sibling to the front changes the order.
  b->transform().SetAsFirstSibling();
  HitName({520, 500}, &name);
  EXPECT_EQ(name, "a");
}

TEST_F(HitTest, ChildrenDrawOverTheirParentAndCanvasesBySortOrder) {
  Entity* panel = Rect("panel", {540, 960}, {600, 600});
  Rect("child", panel, {540, 960}, {100, 100});
  std::string name;
  HitName({540, 960}, &name);
  EXPECT_EQ(name, "child");

  // A second canvas made later but with a lower sort order is underneath.
  Entity* other = Entity::CreateWith<UiTransform>("Other");
  Canvas* low = other->Add<Canvas>();
  low->SetSortOrder(-1);
  Rect("low", other, {540, 960}, {1000, 1000});
  HitName({540, 960}, &name);
  EXPECT_EQ(name, "child");
  low->SetSortOrder(5);
  HitName({540, 960}, &name);
  // The order between canvases outweighs depth within one: the whole of this canvas now covers the
  // panel and its child.
  EXPECT_EQ(name, "low");

  // A nested canvas that overrides sorting takes its own place.
  Entity* nested = Rect("nested", panel, {540, 960}, {50, 50});
  Canvas* nc = nested->Add<Canvas>();
  nc->SetOverrideSorting(true);
  nc->SetSortOrder(10);
  HitName({540, 960}, &name);
  // Its order of 10 beats the 5 of the other canvas, although its parent panel is still covered by
  // that canvas.
  EXPECT_EQ(name, "nested");
}

TEST_F(HitTest, SkipsWhatCannotTakeThePointer) {
  Rect("under", {540, 960}, {400, 400});
  Entity* top = Rect("top", {540, 960}, {400, 400});
  std::string name;

  // Each undo must fully reverse its apply, because all cases share the same two rectangles.
  struct Case {
    const char* what;
    std::function<void()> apply, undo;
  };
  UiGroup* group = top->Add<UiGroup>();
  const std::vector<Case> cases = {
      {"not hit-testable", [&] { top->Get<Image>()->SetHitTestable(false); },
       [&] { top->Get<Image>()->SetHitTestable(true); }},
      {"group lets the pointer through", [&] { group->SetBlocksPointer(false); },
       [&] { group->SetBlocksPointer(true); }},
      {"inactive", [&] { top->SetActive(false); }, [&] { top->SetActive(true); }},
      {"graphic disabled", [&] { top->Get<Image>()->SetEnabled(false); }, [&] { top->Get<Image>()->SetEnabled(true); }},
      {"filter refuses", [&] { top->Get<Image>()->SetHitFilter([](const Vector2&, const void*) { return false; }); },
       [&] { top->Get<Image>()->SetHitFilter(nullptr); }},
      {"scaled shut",
       [&] {
         top->transform().SetLocalScale({0, 0, 0});
       },
       [&] {
         top->transform().SetLocalScale({1, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HitName({540, 960}, &name);
    // An assertion that ends the test: if an undo failed, the later cases would find "under" for
    // the wrong reason.
    ASSERT_EQ(name, "top");
    c.apply();
    HitName({540, 960}, &name);
    EXPECT_EQ(name, "under");
    c.undo();
  }
}

TEST_F(HitTest, BlockingGroupAppliesToTheWholeSubtree) {
  Rect("under", {540, 960}, {400, 400});
  Entity* panel = Rect("panel", {540, 960}, {400, 400});
  // Builds the chain panel, mid, deep, so the group on panel has to act through two levels.
  Entity* deep = Rect("deep", Rect("mid", panel, {540, 960}, {300, 300}), {540, 960}, {100, 100});
  UiGroup* group = panel->Add<UiGroup>();
  group->SetBlocksPointer(false);
  std::string name;
  HitName({540, 960}, &name);
  EXPECT_EQ(name, "under");
  // A group below that ignores the groups above takes the pointer again.
  UiGroup* inner = deep->Add<UiGroup>();
  inner->SetIgnoreParentGroups(true);
  HitName({540, 960}, &name);
  // Only deep comes back; panel and mid are still let through by the outer group.
  EXPECT_EQ(name, "deep");
}

TEST_F(HitTest, VirtualFilterRefusesPartOfTheRectangle) {
  Rect("under", {540, 960}, {400, 400});
  Entity* mask = Entity::CreateWith<UiTransform>("mask", &canvasEntity->transform());
  mask->transformAs<UiTransform>().SetSizeDelta({400, 400});
  mask->transform().SetPosition({540, 960, 0});
  mask->Add<HalfMask>();
  std::string name;
  // 600 is 60 right of the centre at 540 and is accepted; 480 below is 60 left of it, so the hit
  // falls through.
  HitName({600, 960}, &name);
  EXPECT_EQ(name, "mask");
  HitName({480, 960}, &name);
  EXPECT_EQ(name, "under");
}

TEST_F(HitTest, FollowsTheScreenScale) {
  engine::Screen::SetSize(540, 960);
  Canvas::RefreshAll();
  // The layout is in reference units; the screen is half the size.
  Entity* e = Entity::CreateWith<UiTransform>("e", &canvasEntity->transform());
  e->Add<Image>();
  auto& ui = e->transformAs<UiTransform>();
  // From the bottom left corner the rectangle spans 100 to 300 units, which is 50 to 150 px at
  // half scale. So 60 and 149 are inside and 160 is outside; with the scale ignored, 60 would miss
  // and 160 would hit.
  ui.SetAnchors({0, 0}, {0, 0});
  ui.SetPivot({0, 0});
  ui.SetSizeDelta({200, 200});
  ui.SetAnchoredPosition({100, 100});
  std::string name;
  HitName({60, 60}, &name);
  EXPECT_EQ(name, "e");
  HitName({160, 160}, &name);
  EXPECT_EQ(name, "");
  HitName({149, 149}, &name);
  EXPECT_EQ(name, "e");
}

TEST_F(HitTest, DestroyedEntitiesAreNeverHit) {
  Entity* e = Rect("gone", {540, 960}, {400, 400});
  // No frame is stepped before the query, so the entity must be out of hit testing at once.
  engine::DestroyNow(e);
  std::string name;
  HitName({540, 960}, &name);
  EXPECT_EQ(name, "");
}

}  // namespace
}  // namespace uitest
