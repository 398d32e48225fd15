#include "engine/mesh/PositionIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using engine::mesh::cutter::KeyOf;
using engine::mesh::cutter::PositionIds;

// Ids are given in order of first sight and stay the same through the table's growth.
TEST(PositionIds, FirstSightOrderKeptThroughGrowth) {
  PositionIds ids;
  ids.Reset(4);  // far fewer than will come: the table grows several times
  std::vector<Vector3> points;
  for (int i = 0; i < 500; ++i) points.emplace_back(float(i % 37) * 0.25f, float(i / 37), -float(i));
  for (size_t i = 0; i < points.size(); ++i) {
    bool added = false;
    EXPECT_EQ(ids.Id(points[i], added), i);
    EXPECT_TRUE(added);
  }
  for (size_t i = points.size(); i-- > 0;) {  // asked again after every growth, in reverse
    bool added = true;
    EXPECT_EQ(ids.Id(points[i], added), i);
    EXPECT_FALSE(added);
    EXPECT_TRUE(ids.KeyOfId(uint32_t(i)) == KeyOf(points[i]));
  }
  EXPECT_EQ(ids.size(), points.size());
}

// Positions weld bit for bit: -0 and +0 are one, a position one float step away is another.
TEST(PositionIds, WeldsExactBitsWithSignedZeroAlike) {
  PositionIds ids;
  ids.Reset(8);
  bool added = false;
  const uint32_t zero = ids.Id(Vector3(0.0f, 1.0f, 0.0f), added);
  struct Case {
    Vector3 v;
    bool same;
  };
  const Case cases[] = {
      {Vector3(-0.0f, 1.0f, 0.0f), true},
      {Vector3(0.0f, 1.0f, -0.0f), true},
      {Vector3(0.0f, std::nextafter(1.0f, 2.0f), 0.0f), false},
      {Vector3(std::nextafter(0.0f, 1.0f), 1.0f, 0.0f), false},
      {Vector3(1.0f, 0.0f, 0.0f), false},  // the same bits on another axis
  };
  for (const Case& c : cases) {
    const uint32_t id = ids.Id(c.v, added);
    EXPECT_EQ(id == zero, c.same) << c.v.x << " " << c.v.y << " " << c.v.z;
    EXPECT_EQ(added, !c.same);
  }
}

// A reset forgets every position but keeps working at any size.
TEST(PositionIds, ResetStartsAfresh) {
  PositionIds ids;
  bool added = false;
  for (size_t expected : {1000u, 2u, 50u}) {
    ids.Reset(expected);
    EXPECT_EQ(ids.size(), 0u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ids.Id(Vector3(float(i), 2, 3), added), uint32_t(i));
    EXPECT_EQ(ids.Id(Vector3(7, 2, 3), added), 7u);
    EXPECT_FALSE(added);
  }
}

}  // namespace
