#include "engine/backends/UiCoverPass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backends/UiReorderPass.h"
#include "tests/backends/FlatListFixture.h"

namespace {
namespace bk = engine::backends;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A quad of the covering cases: pixels (y up), colour, kind of run, and whether it may cover.
struct Laid {
  float x0, y0, x1, y1;
  Color colour;
  bool mask, uniform, cover;
};
const Color kDim(0, 0, 0, 0.6f), kRed(1, 0, 0, 0.5f), kPanel(0.9f, 0.95f, 1, 1), kGreen(0, 1, 0, 0.5f);

void Lay(bk::FlatList& list, const std::vector<Laid>& quads, uint32_t white) {
  for (const Laid& q : quads) {
    bk::FlatList::Piece& piece = list.Break();
    if (q.cover) piece.own = list.vertices.size();
    list.Use(white, q.mask, true, q.uniform);
    backends_test::LayQuad(list, q.x0, q.y0, q.x1, q.y1, q.colour);
  }
}

struct Case {
  const char* name;
  std::vector<Laid> quads;
  size_t covers, hidden;  // covers found; vertices left out or cut away
};
const std::vector<Case>& Cases() {
  const Laid screen{0, 0, 540, 960, kDim, false, true, false};
  const Laid cover{100, 200, 400, 700, kPanel, false, false, true};
  static const std::vector<Case> cases = {
      {"a dim cut around a panel", {screen, cover}, 1, 6},
      {"a dim between pixel centres", {{0.3f, 0.7f, 539.6f, 959.2f, kDim, false, true, false}, cover}, 1, 6},
      {"a dim cut around two panels",
       {screen,
        cover,
        {120, 760, 300, 900, kPanel, false, false, true},
        {410, 100, 520, 300, kPanel, false, false, true}},
       3,
       6},
      {"beneath the cover, not uniform", {{150, 300, 250, 400, kRed, false, false, false}, cover}, 1, 6},
      {"after the cover", {cover, {150, 300, 250, 400, kRed, false, false, false}}, 1, 0},
      {"reaching past the cover", {{50, 300, 250, 400, kRed, false, false, false}, cover}, 1, 0},
      {"a cover not pixel-aligned hides nothing it half covers",
       {{150, 300, 250, 400, kRed, false, false, false}, {150.5f, 300, 250, 400, kPanel, false, false, true}},
       1,
       0},
      {"a translucent one covers nothing", {{150, 300, 250, 400, kRed, false, false, true}, cover}, 1, 6},
      {"a masked dim is not cut", {{0, 0, 540, 960, kDim, true, true, false}, cover}, 1, 0},
      // The last red one belongs to the run of the first, but lies over the cover between.
      {"a later piece does not pass the cover",
       {screen,
        {150, 300, 250, 400, kRed, true, false, false},
        cover,
        {160, 310, 260, 410, kGreen, true, false, false},
        {20, 20, 60, 60, kRed, true, false, false}},
       1,
       12},
  };
  return cases;
}

// On a plain list: the covers found, and what they hide.
TEST(UiCoverPass, CoversHideWhatLiesWhollyBeneathThem) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    bk::FlatList list;
    Lay(list, c.quads, 1);
    const size_t before = list.drawn();
    bk::TextureOpacity opacity;
    const size_t hidden = bk::UiCoverPass::Run(list, opacity, 540, 960);
    EXPECT_EQ(list.covers.size(), c.covers);
    EXPECT_EQ(hidden, c.hidden);
    // A cut quad's pieces are new; a hidden triangle is gone.
    if (c.hidden == 0) {
      EXPECT_EQ(list.drawn(), before);
    }
    for (const bk::FlatList::Run& r : list.runs)
      if (r.count == 6 && list.vertices[r.first].a >= 1 && list.pieces[r.piece].own != SIZE_MAX) {
        EXPECT_TRUE(r.opaque) << "a covering quad is drawn unblended";
      }
  }
}

// The list's clears are covers too, in piece order with its quads' (clipped to the screen); a
// picture covers only where every texel its whole pixels sample is solid.
TEST(UiCoverPass, ClearsCoverAndPicturesCoverOnlyWhereSolid) {
  auto framed = std::make_shared<engine::Texture>("framed", 64, 64, Color(0.9f, 0.9f, 0.9f, 1));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (x < 8 || y < 8 || x >= 56 || y >= 56) framed->SetPixel(x, y, Color(1, 1, 1, 0));
  struct Sampled {
    const char* name;
    Vector2 uv0, uv1;
    size_t covers;
  };
  const Sampled cases[] = {{"the solid middle", {0.25f, 0.25f}, {0.75f, 0.75f}, 3},
                           {"the whole picture, clear frame and all", {0, 0}, {1, 1}, 2}};
  for (const Sampled& c : cases) {
    SCOPED_TRACE(c.name);
    bk::FlatList list;
    list.Break();
    list.clears.push_back({{-10, -10, 600, 100}, Color(0, 0, 0, 1), 0});
    bk::FlatList::Piece& piece = list.Break();
    piece.own = 0;
    piece.picture = framed;
    list.Use(5, false, false, false);
    const Vector3 p[4] = {{100, 200, 0}, {300, 200, 0}, {300, 400, 0}, {100, 400, 0}};
    const Vector2 uv[4] = {{c.uv0.x, c.uv0.y}, {c.uv1.x, c.uv0.y}, {c.uv1.x, c.uv1.y}, {c.uv0.x, c.uv1.y}};
    list.Quad(p, Color(1, 1, 1, 1), uv);
    list.Break();
    list.clears.push_back({{0, 500, 50, 550}, Color(1, 1, 1, 1), 2});
    bk::TextureOpacity opacity;
    bk::UiCoverPass::Run(list, opacity, 540, 960);
    ASSERT_EQ(list.covers.size(), c.covers);
    EXPECT_EQ(list.covers.front().x0, 0);
    EXPECT_EQ(list.covers.front().x1, 540) << "clipped to the screen";
    if (c.covers == 3) {
      EXPECT_EQ(list.covers[1].x0, 100) << "in piece order";
    }
    EXPECT_EQ(list.covers.back().y0, 500);
  }
}

class UiCoverPassGl : public backends_test::FlatListFixture {};

// Drawn, the covered list makes the very same picture as the list drawn with no cover at all,
// reordered after it or not.
TEST_F(UiCoverPassGl, WhatCoversHideIsLeftOutWithTheSamePicture) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto draw = [&](bool covering) {
      return DrawList([&](bk::FlatList& list) {
        Lay(list, c.quads, renderer->cache().white());
        bk::TextureOpacity opacity;
        // The cases are laid out on the 540x960 picture.
        EXPECT_EQ(renderer->width(), 540);
        EXPECT_EQ(renderer->height(), 960);
        if (covering) bk::UiCoverPass::Run(list, opacity, renderer->width(), renderer->height());
        bk::UiReorderPass::Run(list);
      });
    };
    EXPECT_TRUE(draw(true) == draw(false)) << "the picture changed";
  }
}

}  // namespace
