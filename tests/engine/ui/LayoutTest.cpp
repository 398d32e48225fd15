/*
 * Checks how UI rectangles get their size and place, from the canvas scale factor through anchors,
 * pivots and layout groups to the mesh a graphic draws. Tests on the fixture build entities under
 * its canvas, change settings and read the geometry back. Anchor and size changes are read back at
 * once, while screen changes and layout groups first need a stepped frame or a call to Rebuild.
 * Rectangles are measured in canvas units relative to the pivot, while world corners are in screen
 * pixels. The two agree in scale only on the 1080x1920 screen that the fixture sets. The last
 * tests record size callbacks and compare the whole list, so an extra call fails as surely as a
 * lost one.
 */
#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectSizeListener.h"

namespace uitest {
namespace {

using engine::Vector3;
using Layout = UiFixture;

// The tolerance is absolute and applies to each axis by itself. A failure is reported at the lines
// in here, so a caller that loops needs a SCOPED_TRACE to show which case broke.
void ExpectNear(const Vector2& a, const Vector2& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// One screen size with the scale factor it should give. A match of 0 follows the width, 1 follows
// the height, and values between blend the two.
struct ScalerCase {
  int width, height;
  float match, factor;
};
class ScalerFactors : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerFactors, MatchWidthOrHeightInLogSpace) {
  const ScalerCase& c = GetParam();
  ScreenScaler s;
  s.SetMatchWidthOrHeight(c.match);
  // The blend averages the logarithms of the two ratios. For 540x3840 the width ratio is 0.5 and
  // the height ratio is 2, whose base-2 logarithms -1 and 1 average to 0, so the factor is 1. A
  // plain average would give 1.25.
  EXPECT_NEAR(s.ScaleFactor(static_cast<float>(c.width), static_cast<float>(c.height)), c.factor, 1e-4f);
}

// The factors are ratios to 1080x1920: 1242 / 1080 = 1.15 when matching the width, and 2160 / 1920
// = 1.125 when matching the height.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerFactors,
                         ::testing::Values(ScalerCase{1080, 1920, 0, 1}, ScalerCase{1080, 1920, 1, 1},
                                           ScalerCase{1242, 1920, 0, 1.15f}, ScalerCase{1242, 1920, 1, 1},
                                           ScalerCase{540, 960, 0.5f, 0.5f}, ScalerCase{1080, 2160, 0, 1},
                                           ScalerCase{1080, 2160, 1, 1.125f},
                                           // Halving one side and doubling the other, blended evenly.
                                           ScalerCase{540, 3840, 0.5f, 1}));

TEST(ScalerExpand, TheWholeReferenceScreenShowsAtEveryShape) {
  struct Case {
    int width, height;
    float factor;
  };
  ScreenScaler s;
  s.SetMatchWidthOrHeight(1);  // not used while expanding
  s.SetExpand(true);
  // Expanding takes the smaller of the two ratios. 1536x2048 gives 1.422 across and 1.067 up, so
  // 1.067 wins; 2160x1920 gives 2 and 1, so 1 wins.
  for (const Case& c : {Case{1080, 1920, 1}, Case{1080, 2340, 1}, Case{1536, 2048, 2048.0f / 1920},
                        Case{540, 960, 0.5f}, Case{2160, 1920, 1}}) {
    const float f = s.ScaleFactor(static_cast<float>(c.width), static_cast<float>(c.height));
    EXPECT_NEAR(f, c.factor, 1e-5f) << c.width << "x" << c.height;
    // Dividing pixels by the factor gives the canvas size in units, which must not fall below the
    // reference on either axis. 1536x2048 becomes 1440x1920. The small slack absorbs float
    // rounding.
    EXPECT_GE(c.width / f, 1080 - 1e-3f);
    EXPECT_GE(c.height / f, 1920 - 1e-3f);
  }
  // The match of 1 set before expanding must survive it, so switching expansion off gives 2048 /
  // 1920 without setting the match again.
  s.SetExpand(false);
  EXPECT_NEAR(s.ScaleFactor(1536, 2048), 2048.0f / 1920, 1e-5f);  // back to matching the height
  s.SetMatchWidthOrHeight(0);
  EXPECT_NEAR(s.ScaleFactor(1536, 2048), 1536.0f / 1080, 1e-5f);
}

TEST_F(Layout, CanvasCoversTheScreenInReferenceUnits) {
  struct Case {
    int w, h;
    float match;
    Vector2 size;
  };
  // The expected size is the screen divided by the scale factor: 540x1200 matched to the width has
  // factor 0.5, so the canvas is 1080x2400 units.
  for (const Case& c :
       {Case{1080, 1920, 0, {1080, 1920}}, Case{1242, 1920, 1, {1242, 1920}}, Case{540, 1200, 0, {1080, 2400}}}) {
    engine::Screen::SetSize(c.w, c.h);
    canvasEntity->Get<ScreenScaler>()->SetMatchWidthOrHeight(c.match);
    // The canvas is read only after a step, because the new screen size and match have to reach
    // its rectangle first.
    Frame();
    ExpectNear(CanvasRect().rect().size(), c.size);
    // Corner 0 is the lower left and corner 2 the upper right. They are in screen pixels, so the
    // 540x1200 case ends at (540, 1200) although its rectangle is 1080x2400 units.
    const auto corners = CanvasRect().WorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0});
    ExpectNear({corners[2].x, corners[2].y}, {static_cast<float>(c.w), static_cast<float>(c.h)});
  }
}

TEST_F(Layout, AnchorsPivotAndSizeMakeTheRectangle) {
  Entity* e = Entity::CreateWith<UiTransform>("e", &canvasEntity->transform());
  auto& ui = e->transformAs<UiTransform>();
  // Top-left corner, pivot at its own top-left, 40 in and 60 down.
  ui.SetAnchors({0, 1}, {0, 1});
  // With the pivot at the top left, the anchored position places that corner, and the rectangle
  // grows right and down from it.
  ui.SetPivot({0, 1});
  ui.SetSizeDelta({200, 100});
  ui.SetAnchoredPosition({40, -60});
  // The top left lands at (40, 1920 - 60). A height of 100 puts the lower edge at 1760, and a
  // width of 200 puts the right edge at 240.
  auto c = ui.WorldCorners();
  ExpectNear({c[0].x, c[0].y}, {40, 1920 - 160});
  ExpectNear({c[2].x, c[2].y}, {240, 1860});
  // The local rectangle is relative to the pivot, so with a top pivot its y runs from -100 to 0.
  EXPECT_EQ(ui.rect(), (engine::ui::Rect{0, -100, 200, 100}));
  // Stretched across the width with 10 in from each side.
  ui.SetAnchors({0, 1}, {1, 1});
  // Between spread anchors the size delta is added to the anchored span instead of being the size
  // itself: 1080 - 20 = 1060 wide. The height still has a single anchor line, so 100 stays 100.
  ui.SetSizeDelta({-20, 100});
  // The pivot is on the left edge, so an x of 10 is the left inset, and the right edge falls at 10
  // + 1060 = 1070.
  ui.SetAnchoredPosition({10, -60});
  EXPECT_FLOAT_EQ(ui.rect().width, 1060);
  c = ui.WorldCorners();
  EXPECT_NEAR(c[0].x, 10, 1e-3f);
  EXPECT_NEAR(c[2].x, 1070, 1e-3f);
  // offsetMin measures the lower-left corner from the lower anchor, and offsetMax the upper-right
  // corner from the upper one: 1070 - 1080 = -10 across, -60 for the top and -160 for the bottom.
  ExpectNear(ui.offsetMin(), {10, -160});
  ExpectNear(ui.offsetMax(), {-10, -60});

  // A child stretched over it follows when it is resized.
  Entity* child = Entity::CreateWith<UiTransform>("child", &ui);
  auto& cu = child->transformAs<UiTransform>();
  cu.SetAnchors({0, 0}, {1, 1});
  cu.SetSizeDelta({0, 0});
  EXPECT_FLOAT_EQ(cu.rect().width, 1060);
  // No frame is stepped here: the child's rectangle must follow its parent as soon as it is read.
  // The width becomes 1080 - 220 = 860, and the left edge stays at 10 because the pivot holds it.
  ui.SetSizeDelta({-220, 100});
  EXPECT_FLOAT_EQ(cu.rect().width, 860);
  EXPECT_NEAR(cu.WorldCorners()[0].x, 10, 1e-3f);
}

TEST_F(Layout, PositionAndAnchoredPositionAgree) {
  Entity* parent = Entity::CreateWith<UiTransform>("p", &canvasEntity->transform());
  auto& pu = parent->transformAs<UiTransform>();
  pu.SetSizeDelta({400, 400});
  // A pivot at the lower left makes the parent's position equal to that corner, which the
  // arithmetic below relies on.
  pu.SetPivot({0, 0});
  Entity* e = Entity::CreateWith<UiTransform>("e", &pu);
  auto& ui = e->transformAs<UiTransform>();
  ui.SetAnchors({1, 1}, {1, 1});
  ui.SetAnchoredPosition({-50, -50});
  // Parent pivot at its lower-left: its local origin is that corner; the anchor is (400, 400).
  EXPECT_EQ(ui.localPosition(), Vector3(350, 350, 0));
  ui.SetPosition({540, 960, 0});
  const Vector3 parentCorner = pu.position();
  // Setting a world position is turned back into an offset from the anchor: take off the parent's
  // corner, then the anchor's (400, 400) inside the parent.
  ExpectNear(ui.anchoredPosition(), {540 - parentCorner.x - 400, 960 - parentCorner.y - 400});
  // A move of the parent leaves the child's anchored position.
  const Vector2 before = ui.anchoredPosition();
  // The anchored position is relative to the parent, so the child moves in the world while this
  // value stays the same.
  pu.SetAnchoredPosition({100, 100});
  ExpectNear(ui.anchoredPosition(), before);
  // Reparenting keeps the world position and recomputes the anchored position.
  const Vector3 world = ui.position();
  // Without a second argument, SetParent keeps the world position. The size listener cases further
  // down pass false and let the layout values decide instead.
  ui.SetParent(&CanvasRect());
  ExpectNear({ui.position().x, ui.position().y}, {world.x, world.y});
  // The anchors are still at the upper right, which on the canvas is (1080, 1920), so the offset
  // is now measured from there.
  ExpectNear(ui.anchoredPosition(), {world.x - 1080, world.y - 1920});
  // Clones keep the layout.
  Entity* copy = engine::Clone(*e, &CanvasRect());
  // The copy goes under the same parent that the original has by now, so equal anchored positions
  // mean an equal place.
  ExpectNear(copy->transformAs<UiTransform>().anchoredPosition(), ui.anchoredPosition());
  EXPECT_EQ(copy->transformAs<UiTransform>().anchorMin(), Vector2(1, 1));
}

TEST_F(Layout, GridFillsRowsFromTheTopLeft) {
  Entity* board = Entity::CreateWith<UiTransform>("board", &canvasEntity->transform());
  auto& bu = board->transformAs<UiTransform>();
  bu.SetSizeDelta({650, 1000});
  auto* grid = board->Add<GridLayoutGroup>();
  grid->SetCellSize({200, 200});
  grid->SetSpacing({16, 16});
  // The first two values take 5 off the left and the right, and the third takes 20 off the top.
  grid->SetPadding({5, 5, 20, 0});
  std::vector<UiTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Entity::CreateWith<UiTransform>("c", &bu)->transformAs<UiTransform>());
  cells[4]->entity().SetActive(false);
  Frame();
  // 650 - 10 padding fits three 200 cells with 16 gaps; local space of the board (centre pivot).
  const float left = -325, top = 500;
  struct Want {
    int index;
    Vector2 centre;
  };
  // Cells advance by 200 + 16 = 216, so the centres lie 100, 316 and 532 in from the padding. A
  // fourth column would need 848 units where 640 are free, so cell 3 starts the second row, 216
  // lower.
  for (const Want& w : {Want{0, {left + 5 + 100, top - 20 - 100}}, Want{1, {left + 5 + 316, top - 120}},
                        Want{2, {left + 5 + 532, top - 120}}, Want{3, {left + 105, top - 20 - 316}}}) {
    SCOPED_TRACE(w.index);
    const Vector3 p = cells[w.index]->localPosition();
    ExpectNear({p.x, p.y}, w.centre);
    // The group sets the cells' size as well: they were created without one and must come out at
    // the cell size.
    ExpectNear(cells[w.index]->rect().size(), {200, 200});
  }
  // Centred alignment moves the block; a fixed column count wraps earlier.
  grid->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(2);
  // Rebuild applies the new alignment and constraint at once, without a frame.
  grid->Rebuild();
  // Two columns: 416 wide inside 640, so 112 spare on each side.
  EXPECT_NEAR(cells[0]->localPosition().x, left + 5 + 112 + 100, 1e-3f);
  // With two columns, cell 2 opens the second row, at the height cell 3 had before.
  EXPECT_NEAR(cells[2]->localPosition().y, top - 20 - 316, 1e-3f);
}

TEST_F(Layout, VerticalAndHorizontalStacks) {
  Entity* list = Entity::CreateWith<UiTransform>("list", &canvasEntity->transform());
  auto& lu = list->transformAs<UiTransform>();
  lu.SetSizeDelta({500, 1000});
  auto* v = list->Add<VerticalLayoutGroup>();
  v->SetSpacing(10);
  v->SetPadding({0, 0, 5, 0});
  v->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
  std::vector<UiTransform*> rows;
  for (float h : {100.0f, 50.0f, 80.0f}) {
    auto& r = Entity::CreateWith<UiTransform>("row", &lu)->transformAs<UiTransform>();
    r.SetSizeDelta({300, h});
    rows.push_back(&r);
  }
  // Rows stack down from the top edge at 500, less 5 of padding. Row 1 starts after 100 + 10 = 110
  // and row 2 after another 50 + 10, at 170; adding half a row's own height gives its centre.
  v->Rebuild();
  EXPECT_NEAR(rows[0]->localPosition().y, 500 - 5 - 50, 1e-3f);
  EXPECT_NEAR(rows[1]->localPosition().y, 500 - 5 - 110 - 25, 1e-3f);
  EXPECT_NEAR(rows[2]->localPosition().y, 500 - 5 - 170 - 40, 1e-3f);
  EXPECT_NEAR(rows[1]->localPosition().x, 0, 1e-3f) << "centred";
  // Across means the axis the stack does not run along, here the width. The rows were 300 wide and
  // now take the list's full 500, as there is no side padding.
  v->SetControlChildSizeAcross(true);
  v->Rebuild();
  EXPECT_FLOAT_EQ(rows[2]->rect().width, 500);

  auto& bar = Entity::CreateWith<UiTransform>("bar", &canvasEntity->transform())->transformAs<UiTransform>();
  bar.SetSizeDelta({1000, 100});
  auto* h = bar.entity().Add<HorizontalLayoutGroup>();
  h->SetSpacing(20);
  std::vector<UiTransform*> icons;
  for (int i = 0; i < 3; ++i) {
    auto& r = Entity::CreateWith<UiTransform>("icon", &bar)->transformAs<UiTransform>();
    r.SetSizeDelta({100, 100});
    icons.push_back(&r);
  }
  h->Rebuild();
  // No alignment is set on this group, so the icons start at the left edge, -500. Each takes 100
  // plus 20 of spacing, which puts the third one's left side at 240.
  EXPECT_NEAR(icons[0]->localPosition().x, -500 + 50, 1e-3f);
  EXPECT_NEAR(icons[2]->localPosition().x, -500 + 240 + 50, 1e-3f);
}

TEST_F(Layout, LayoutSettlesBeforeTheNextHitTest) {
  Entity* board = Rect("board", {540, 960}, {600, 600});
  auto* grid = board->Add<GridLayoutGroup>();
  grid->SetCellSize({300, 300});
  // This frame lays the grid out while it is still empty, so the cells added next need a new
  // layout pass of their own.
  Frame();
  // Both cells start as 10x10 squares at the screen's corner, far from the tap. Only the grid can
  // bring b to the upper-right quarter of the board; with stale layout the press would hit the
  // board's own image.
  Entity* a = Rect("a", board, {0, 0}, {10, 10});
  Entity* b = Rect("b", board, {0, 0}, {10, 10});
  (void)a;
  // Queued in the same frame as the new cells: laid out before the tap is hit-tested.
  Down({540 + 150, 960 + 150});
  Frame();
  EXPECT_EQ(Events().pointer().pressHit.Get(), b);
}

// A frame around a hole, as a guide overlay draws it.
class HoleFrame : public Graphic {
 public:
  // In the graphic's local space, so it is relative to the pivot like the rectangle itself.
  engine::ui::Rect hole{-50, -50, 100, 100};

 protected:
  // Builds a ring from eight vertices: 0 to 3 are the outer corners and 4 to 7 the corners of the
  // hole. Each side is a quad of two triangles between an outer edge and the matching inner edge.
  void FillMesh(UiMesh& mesh) const override {
    const engine::ui::Rect& r = uiTransform()->rect();
    // Both arrays must list the corners in the same order, since outer corner i is joined to inner
    // corner 4 + i. Different orders would twist the ring.
    const Vector2 outer[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    const Vector2 inner[4] = {hole.min(), {hole.x, hole.y + hole.height}, hole.max(), {hole.x + hole.width, hole.y}};
    for (const Vector2& p : outer) mesh.AddVertex(p, color());
    for (const Vector2& p : inner) mesh.AddVertex(p, color());
    for (uint32_t i = 0; i < 4; ++i) {
      // The last side wraps round: for i = 3 the next corner is 0 again.
      const uint32_t n = (i + 1) % 4;
      mesh.AddTriangle(i, n, 4 + i);
      mesh.AddTriangle(n, 4 + n, 4 + i);
    }
  }
};

TEST_F(Layout, CustomMeshesAndFills) {
  Entity* e = Entity::CreateWith<UiTransform>("mask", &canvasEntity->transform());
  e->transformAs<UiTransform>().SetSizeDelta({400, 400});
  HoleFrame* frame = e->Add<HoleFrame>();
  frame->SetColor({0, 0, 0, 0.5f});
  EXPECT_EQ(frame->mesh().vertices.size(), 8u);
  // Four sides with two triangles each make 4 * 2 * 3 = 24 indices.
  EXPECT_EQ(frame->mesh().indices.size(), 24u);
  frame->hole = {0, 0, 10, 10};
  // The hole is a plain field, so changing it tells the graphic nothing. The mesh has to be marked
  // dirty for the next read to show the new hole.
  frame->SetMeshDirty();
  EXPECT_EQ(frame->mesh().vertices[4].position, Vector2(0, 0));

  Entity* bar = Entity::CreateWith<UiTransform>("bar", &canvasEntity->transform());
  bar->transformAs<UiTransform>().SetSizeDelta({200, 20});
  Image* img = bar->Add<Image>();
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.4f);
  float maxX = -1e9f;
  for (const UiVertex& v : img->mesh().vertices) maxX = std::max(maxX, v.position.x);
  // The fill grows from the left edge at -100, and 0.4 of the 200 width is 80, so it ends at -20.
  EXPECT_NEAR(maxX, -100 + 80, 1e-3f);
  img->SetFillAmount(3);
  EXPECT_EQ(img->fillAmount(), 1.0f);
  // An amount of zero must give no vertices at all, not triangles without area.
  img->SetFillAmount(0);
  EXPECT_TRUE(img->mesh().vertices.empty());
  // Radial fill: a fan from the centre whose area grows with the amount.
  img->SetFillMethod(Image::FillMethod::Radial360);
  // Adds up the triangles' areas as half the absolute cross product, so the winding does not
  // matter. An overlap would count twice and show up as too large a sum.
  auto area = [&] {
    const UiMesh& m = img->mesh();
    double sum = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
      sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
  };
  img->SetFillAmount(0.5f);
  // The bar is 200 x 20 = 4000 square units, so half a turn covers 2000.
  EXPECT_NEAR(area(), 2000, 1);
  img->SetFillAmount(1);
  EXPECT_NEAR(area(), 4000, 1);

  // The sprite's part of its texture maps onto the fill.
  img->SetSprite(MakeSprite("ComResources/Sprites/coin", 64, 32));
  // The native size is that of the sprite's own pixels, 64x32, not of the 128x64 texture it is cut
  // from.
  img->SetNativeSize();
  EXPECT_EQ(bar->transformAs<UiTransform>().rect().size(), Vector2(64, 32));
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  // The sprite covers the lower-left half of the texture in each direction, so its coordinates end
  // at 0.5. Filling half of the width stops u at 0.25, while v still reaches 0.5.
  float maxU = 0, maxV = 0;
  for (const UiVertex& v : img->mesh().vertices) {
    maxU = std::max(maxU, v.uv.x);
    maxV = std::max(maxV, v.uv.y);
  }
  EXPECT_FLOAT_EQ(maxU, 0.25f);
  EXPECT_FLOAT_EQ(maxV, 0.5f);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Records every size change it hears of, with the size it could read then.
struct SizeProbe : engine::Component, RectSizeListener {
  std::vector<Vector2> heard;
  // Reads the rectangle inside the callback, so an entry is right only if the new size is already
  // in force when listeners are called.
  void OnRectSizeChanged() override { heard.push_back(entity().transformAs<UiTransform>().rect().size()); }
};

// Size listeners hear of real size changes only: their own or a parent's they stretch with.
TEST_F(Layout, SizeListenersHearOfEachRealSizeChange) {
  struct Case {
    const char* name;
    bool stretch;  // the child spans its parent
    std::function<void(UiTransform& parent, UiTransform& child, Entity* other)> change;
    // Compared as a whole and in order; an empty list means that no call may come.
    std::vector<Vector2> expected;  // what the child's probe heard
  };
  const Case cases[] = {
      {"own size",
       false,
       [](UiTransform&, UiTransform& c, Entity*) {
         c.SetSizeDelta({50, 60});
       },
       {{50, 60}}},
      {"same size again",
       false,
       [](UiTransform&, UiTransform& c, Entity*) {
         // A new rectangle is already 100x100, so this sets the value it has and must stay silent.
         c.SetSizeDelta({100, 100});
       },
       {}},
      {"moved only",
       false,
       [](UiTransform&, UiTransform& c, Entity*) {
         c.SetAnchoredPosition({30, 40});
       },
       {}},
      {"parent grows, child stretches",
       true,
       [](UiTransform& p, UiTransform&, Entity*) {
         // The child spans its parent with a zero size delta, so its size is exactly the parent's.
         p.SetSizeDelta({300, 200});
       },
       {{300, 200}}},
      {"parent grows, child fixed",
       false,
       [](UiTransform& p, UiTransform&, Entity*) {
         // Here the child's anchors are not spread, so its size does not depend on the parent.
         p.SetSizeDelta({300, 200});
       },
       {}},
      {"moved under a larger parent",
       true,
       [](UiTransform&, UiTransform& c, Entity* other) { c.SetParent(&other->transform(), false); },
       {{400, 400}}},
      {"anchors and offsets",
       false,
       [](UiTransform&, UiTransform& c, Entity*) {
         // Axis 0 is the width. This call and the next each change the size, so they are heard
         // separately and not merged into one.
         c.SetSizeWithCurrentAnchors(0, 80);
         // Raising the upper offset by 10 leaves the lower edge where it is, so the height goes
         // from 100 to 110.
         c.SetOffsetMax(c.offsetMax() + Vector2(0, 10));
       },
       {{80, 100}, {80, 110}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* parent = Rect("parent", canvasEntity, {540, 960}, {200, 100}, false);
    Entity* other = Rect("other", canvasEntity, {540, 960}, {400, 400}, false);
    Entity* child = Entity::CreateWith<UiTransform>("child", &parent->transform());
    auto& ct = child->transformAs<UiTransform>();
    if (c.stretch) {
      ct.SetAnchors({0, 0}, {1, 1});
      ct.SetSizeDelta({0, 0});
    }
    // Added after the anchors and size are set, so the setup itself is not recorded.
    auto* probe = child->Add<SizeProbe>();
    c.change(parent->transformAs<UiTransform>(), ct, other);
    EXPECT_EQ(probe->heard, c.expected);
    // Both parents are removed before the next case, since the reparenting case leaves the child
    // under the second one.
    engine::DestroyNow(parent);
    engine::DestroyNow(other);
  }
}

TEST_F(Layout, SizeListenersOfInactiveOrDisabledEntitiesAreNotCalled) {
  Entity* e = Rect("e", canvasEntity, {540, 960}, {200, 100}, false);
  auto* probe = e->Add<SizeProbe>();
  auto& t = e->transformAs<UiTransform>();
  // The two reasons for silence are tried one at a time: first a disabled listener on an active
  // entity, then an enabled listener on an inactive one.
  probe->SetEnabled(false);
  t.SetSizeDelta({10, 10});
  e->SetActive(false);
  probe->SetEnabled(true);
  t.SetSizeDelta({20, 20});
  EXPECT_TRUE(probe->heard.empty());
  // Changes missed in the meantime are not replayed on activation: only the 30x30 set afterwards
  // may be in the list.
  e->SetActive(true);
  t.SetSizeDelta({30, 30});
  EXPECT_EQ(probe->heard, (std::vector<Vector2>{{30, 30}}));
}

}  // namespace
}  // namespace uitest
