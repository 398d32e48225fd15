#include "engine/backends/CoverRects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
namespace bk = engine::backends;
using Px = bk::FlatBatch::PixelRect;

std::vector<std::vector<int>> Flat(const std::vector<bk::SceneRenderer::Rect>& rects) {
  std::vector<std::vector<int>> out;
  for (const auto& r : rects) out.push_back({r.x, r.y, r.w, r.h});
  return out;
}

// The 3D pass gets the largest few covers worth skipping, joined where they make one rectangle,
// clipped to the picture and turned to rows from the top.
TEST(CoverRects, TheLargestFewJoinedAndClippedGoToTheScene) {
  struct Case {
    const char* name;
    std::vector<Px> covers;
    std::vector<std::vector<int>> want;  // x, y from the top, w, h
  };
  const Case cases[] = {
      {"one, turned to rows from the top", {{100, 200, 400, 700}}, {{100, 260, 300, 500}}},
      {"too narrow, too low", {{0, 0, 31, 500}, {0, 600, 500, 631}}, {}},
      {"clipped to the picture", {{-50, -50, 100, 100}}, {{0, 860, 100, 100}}},
      {"side by side join", {{0, 0, 20, 100}, {20, 0, 50, 100}}, {{0, 860, 50, 100}}},
      {"stacked and overlapping join", {{10, 0, 60, 40}, {10, 30, 60, 90}}, {{10, 870, 50, 90}}},
      {"inside another dropped", {{0, 0, 200, 200}, {50, 50, 100, 100}}, {{0, 760, 200, 200}}},
      {"apart, the largest first",
       {{0, 0, 40, 40}, {100, 0, 200, 100}, {300, 0, 350, 50}, {0, 300, 60, 360}, {400, 400, 436, 436}},
       {{100, 860, 100, 100}, {0, 600, 60, 60}, {300, 910, 50, 50}, {0, 920, 40, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Flat(bk::CoverRects::ForScene(c.covers, 540, 960)), c.want);
  }
}

}  // namespace
