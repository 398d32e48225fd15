#include "engine/backends/FlatList.h"

#include <gtest/gtest.h>

namespace {
namespace bk = engine::backends;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Vector3 kLeft[4] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};

// A run continues while the picture, the state and the piece stay; each changes starts one.
TEST(FlatList, RunsStartOnAChangeOfPictureStateOrPiece) {
  bk::FlatList list;
  list.Use(1);
  list.Quad(kLeft, Color(1, 0, 0, 1), kUv);
  list.Use(1);
  list.Quad(kLeft, Color(1, 0, 0, 1), kUv);  // continues
  list.Use(1, true);
  list.Quad(kLeft, Color(1, 0, 0, 1), kUv);  // masked
  list.Break();
  list.Use(1, true);
  list.Quad(kLeft, Color(1, 0, 0, 1), kUv);  // a piece of its own
  ASSERT_EQ(list.runs.size(), 3u);
  EXPECT_EQ(list.runs[0].count, 12u);
  EXPECT_EQ(list.runs[2].first, 18u);
  EXPECT_EQ(list.runs[2].piece, 0u);
  EXPECT_EQ(list.drawn(), 24u);
}

// Truncated, the list forgets what was gathered since, runs included, and goes on gathering.
TEST(FlatList, TruncateDropsWhatWasGatheredSince) {
  bk::FlatList list;
  list.Use(1);
  list.Quad(kLeft, Color(1, 0, 0, 1), kUv);
  const size_t kept = list.vertices.size();
  list.Quad(kLeft, Color(0, 0, 1, 1), kUv);  // in the same run
  list.Use(1, true);
  list.Quad(kLeft, Color(0, 1, 0, 1), kUv);  // a run of its own
  list.Truncate(kept);
  EXPECT_EQ(list.vertices.size(), kept);
  ASSERT_EQ(list.runs.size(), 1u);
  EXPECT_EQ(list.runs[0].count, kept);
  list.Use(1, true);
  list.Quad(kLeft, Color(1, 1, 0, 1), kUv);
  ASSERT_EQ(list.runs.size(), 2u);
  EXPECT_EQ(list.runs[1].first, kept);
  EXPECT_EQ(list.vertices[kept].g, 1);
}

// Two triangles make a rectangle only when they cover it once over.
TEST(FlatList, RectanglesAreTwoTrianglesOnceOver) {
  bk::FlatList list;
  list.Use(1);
  list.Quad(kLeft, Color(1, 0, 0, 1), kUv);
  const Vector3 kite[4] = {{-1, -1, 0}, {0, -0.5f, 0}, {0, 1, 0}, {-1, 1, 0}};
  list.Quad(kite, Color(1, 0, 0, 1), kUv);
  for (const Vector3& p : {Vector3(-1, -1, 0), Vector3(0, -1, 0), Vector3(0, 1, 0)})
    list.Vertex(p, Color(1, 0, 0, 1), {0, 0});
  for (const Vector3& p : {Vector3(-1, -1, 0), Vector3(0, -1, 0), Vector3(0, 1, 0)})
    list.Vertex(p, Color(1, 0, 0, 1), {0, 0});  // the same half twice
  Vector2 lo, hi, uv[4];
  EXPECT_TRUE(list.Rectangle(0, lo, hi, &uv));
  EXPECT_EQ(lo, Vector2(-1, -1));
  EXPECT_EQ(hi, Vector2(0, 1));
  EXPECT_EQ(uv[3], Vector2(1, 1));
  EXPECT_FALSE(list.Rectangle(6, lo, hi));
  EXPECT_FALSE(list.Rectangle(12, lo, hi));
  EXPECT_FALSE(list.Rectangle(18, lo, hi)) << "past the end";
}

}  // namespace
