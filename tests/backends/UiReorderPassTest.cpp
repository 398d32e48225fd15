#include "engine/backends/UiReorderPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/backends/FlatListFixture.h"

namespace {
namespace bk = engine::backends;
using engine::Color;

// Full-height quads across [x0, x1) of the width, each a piece of its own.
struct Piece {
  float x0, x1;
  bool mask;
  Color colour;
};
const Color kRed(1, 0, 0, 0.5f), kGreen(0, 1, 0, 0.5f), kBlue(0, 0, 1, 0.5f);

void Lay(bk::FlatList& list, const std::vector<Piece>& pieces, float w, float h, uint32_t texture) {
  for (const Piece& p : pieces) {
    list.Break();
    list.Use(texture, p.mask);
    backends_test::LayQuad(list, std::round(p.x0 * w), 0, std::round(p.x1 * w), h, p.colour);
  }
}

struct Case {
  const char* name;
  std::vector<Piece> pieces;
  std::vector<size_t> order;  // the pieces as reordered
  size_t calls;               // stretches of one kind after it
};
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // The third joins the first: the second lies apart from it.
      {"apart", {{0.0f, 0.2f, false, kRed}, {0.3f, 0.5f, true, kGreen}, {0.6f, 0.9f, false, kBlue}}, {0, 2, 1}, 2},
      // The third lies over the second, which must stay under it.
      {"over the one between",
       {{0.0f, 0.4f, false, kRed}, {0.3f, 0.7f, true, kGreen}, {0.6f, 0.9f, false, kBlue}},
       {0, 1, 2},
       3},
      // Edge to edge still counts as touching (the boxes are a pixel wider).
      {"touching", {{0.0f, 0.2f, false, kRed}, {0.3f, 0.5f, true, kGreen}, {0.5f, 0.9f, false, kBlue}}, {0, 1, 2}, 3},
      // Alternating kinds, all apart: two stretches.
      {"all apart",
       {{0.0f, 0.1f, false, kRed},
        {0.2f, 0.3f, true, kGreen},
        {0.4f, 0.5f, false, kBlue},
        {0.6f, 0.7f, true, kRed},
        {0.8f, 0.9f, false, kGreen}},
       {0, 2, 4, 1, 3},
       2},
      // The last passes a piece clear of it to the run of its kind, though it lies over an
      // earlier piece of another kind: that one stays under it.
      {"past a clear one",
       {{0.0f, 0.2f, false, kRed}, {0.5f, 0.7f, true, kGreen}, {0.6f, 0.8f, false, kBlue}, {0.0f, 0.1f, true, kBlue}},
       {0, 1, 3, 2},
       3},
  };
  return cases;
}

// On a plain list: each run goes back to the last of its kind only past runs clear of it.
TEST(UiReorderPass, RunsMoveBackOnlyPastRunsClearOfThem) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    bk::FlatList list;
    Lay(list, c.pieces, 540, 960, 7);
    bk::UiReorderPass::Run(list);
    std::vector<size_t> order;
    size_t stretches = 0;
    for (size_t i = 0; i < list.runs.size(); ++i) {
      order.push_back(list.runs[i].piece);
      stretches += i == 0 || list.runs[i].mask != list.runs[i - 1].mask;
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(stretches, c.calls);
  }
}

class UiReorderPassGl : public backends_test::FlatListFixture {};

// Drawn, the reordered list makes the very same picture as the list drawn as gathered.
TEST_F(UiReorderPassGl, TheReorderedListDrawsTheSamePicture) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto draw = [&](bool reorder) {
      const std::vector<uint8_t> picture = DrawList([&](bk::FlatList& list) {
        // The white stand-in looks the same masked or not: two kinds of run of one look.
        Lay(list, c.pieces, static_cast<float>(renderer->width()), static_cast<float>(renderer->height()),
            renderer->cache().white());
        if (reorder) bk::UiReorderPass::Run(list);
      });
      EXPECT_EQ(lastCalls, reorder ? c.calls : c.pieces.size());
      return picture;
    };
    EXPECT_TRUE(draw(false) == draw(true)) << "the picture changed";
  }
}

}  // namespace
