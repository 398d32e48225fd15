#include "engine/backends/UiClearPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/backends/FlatListFixture.h"

namespace {
namespace bk = engine::backends;
using engine::Color;

// A quad of a list: pixels (y up), colour, and whether it is plain (a clear may stand for it).
struct Laid {
  float x0, y0, x1, y1;
  Color colour;
  bool plain;
};

struct Case {
  const char* name;
  std::vector<Laid> quads;
  std::vector<size_t> kept;     // pieces left drawn
  std::vector<size_t> cleared;  // pieces that became clears
};

// Plain quads become clears of the pixels whose centres they cover only where the picture stays
// the same: nothing kept before them touches them, or they cover the whole screen.
TEST(UiClearPass, PlainQuadsBecomeClearsOnlyWhereNothingKeptLiesUnder) {
  const Color solid(0.2f, 0.4f, 0.6f, 1), half(1, 0, 0, 0.5f);
  const Laid back{0, 0, 540, 960, solid, true};
  const Case cases[] = {
      {"a backdrop", {back, {10, 10, 100, 100, half, false}}, {1}, {0}},
      {"over a kept piece", {{10, 10, 100, 100, half, false}, {50, 50, 200, 200, solid, true}}, {0, 1}, {}},
      {"beside a kept piece, past its pixel of margin",
       {{10, 10, 100, 100, half, false}, {102, 10, 200, 100, solid, true}},
       {0},
       {1}},
      {"over a kept piece's margin", {{10, 10, 100, 100, half, false}, {100, 10, 200, 100, solid, true}}, {0, 1}, {}},
      {"not plain", {{0, 0, 540, 960, solid, false}}, {0}, {}},
      {"the whole screen hides all before it",
       {{10, 10, 100, 100, half, false}, {20, 20, 30, 30, solid, true}, back, {10, 10, 50, 50, half, false}},
       {3},
       {2}},
      {"translucent over nothing cleared", {{10, 10, 100, 100, half, true}}, {0}, {}},
      {"translucent inside a clear", {back, {10, 10, 100, 100, half, true}}, {}, {0, 1}},
      {"translucent reaching out of the clear",
       {{0, 0, 50, 50, solid, true}, {10, 10, 100, 100, half, true}},
       {1},
       {0}},
      {"translucent inside a clear, over a kept piece",
       {back, {20, 20, 30, 30, half, false}, {10, 10, 100, 100, half, true}},
       {1, 2},
       {0}},
      {"covering no pixel centre: nothing", {{10.6f, 10, 11.4f, 100, solid, true}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bk::FlatList list;
    for (const Laid& q : c.quads) {
      list.Break().plain = q.plain;
      list.Use(1, false, true, true);
      backends_test::LayQuad(list, q.x0, q.y0, q.x1, q.y1, q.colour);
    }
    const double pixels = bk::UiClearPass::Run(list, 540, 960);
    std::vector<size_t> kept, cleared;
    for (const bk::FlatList::Run& r : list.runs) kept.push_back(r.piece);
    double area = 0;
    for (const bk::FlatList::Clear& k : list.clears) {
      cleared.push_back(k.piece);
      area += (k.box.x1 - k.box.x0) * (k.box.y1 - k.box.y0);
      const Laid& q = c.quads[k.piece];
      // The pixels whose centres the quad covers.
      EXPECT_EQ(k.box.x0, static_cast<int>(std::ceil(q.x0 - 0.5f)));
      EXPECT_EQ(k.box.y1, static_cast<int>(std::ceil(q.y1 - 0.5f)));
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(cleared, c.cleared);
    EXPECT_EQ(pixels, area);
  }
}

// A translucent quad's clear takes the colour an 8-bit picture's blend gives over the clear under
// it, each product rounded to the nearest step.
TEST(UiClearPass, TranslucentClearsTakeTheEightBitBlend) {
  struct Blend {
    Color src, under;
    int r, g, b;
  };
  const Blend cases[] = {
      {{1, 0, 0, 0.5f}, {0, 0, 1, 1}, 128, 0, 127},
      {{0, 0, 0, 0.6f}, {1, 1, 1, 1}, 102, 102, 102},
      {{0.5f, 0.5f, 0.5f, 0.25f}, {0.2f, 0.4f, 0.6f, 1}, 70, 108, 147},
  };
  for (const Blend& c : cases) {
    const Color out = bk::UiClearPass::Blended(c.src, c.under);
    EXPECT_EQ(std::lround(out.r * 255), c.r);
    EXPECT_EQ(std::lround(out.g * 255), c.g);
    EXPECT_EQ(std::lround(out.b * 255), c.b);
    EXPECT_EQ(out.a, 1);
  }
}

}  // namespace
