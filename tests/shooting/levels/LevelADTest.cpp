// The hand-placed wave pre-cuts what it holds and shows it; the cut faces take the colours of
// the object's mapper.
#include <gtest/gtest.h>

#include "shooting/levels/Level_AD.h"
#include "shooting/levels/PieceColorMapper.h"
#include "tests/shooting/levels/BreakWorld.h"

namespace {

using break_test::Live;
using engine::Color;
using engine::Vector3;

TEST(LevelAD, PreCutsEveryBreakableUnderItsWaveAndShowsTheWave) {
  break_test::World w;
  engine::Entity* placed = engine::Entity::Create("AdLevel");
  placed->SetActive(false);
  auto* level = placed->Add<Level_AD>();
  engine::Entity* wave = engine::Entity::Create("Wave", &placed->transform());
  level->Wave = wave;
  break_test::Breakable a = w.Make("Barrier", Vector3(0, 1, 10));
  break_test::Breakable b = w.Make("Barrier", Vector3(3, 1, 10));
  a.root->transform().SetParent(&wave->transform());
  b.root->transform().SetParent(&wave->transform());
  b.mesh->SetActive(false);  // inactive breakables are cut too
  a.root->SetActive(false);
  placed->SetActive(true);
  EXPECT_TRUE(a.root->activeSelf()) << "the wave's children are shown";
  EXPECT_FALSE(Live(a.tool->allSmallObjs).empty());
  EXPECT_FALSE(Live(b.tool->allSmallObjs).empty());
  EXPECT_FALSE(b.mesh->activeSelf()) << "only direct children are shown";
}

TEST(PieceColorMapper, BandsByDistanceFromTheAxisThenTheInside) {
  engine::Runtime rt;
  PieceColorMapper* mapper = engine::Entity::Create("Disc")->Add<PieceColorMapper>();
  const Color red(1, 0, 0), white(1, 1, 1), core(0.9f, 0.8f, 0.6f);
  mapper->innerColor = core;
  mapper->bands = {{0.1f, red}, {0.2f, white}};
  struct Case {
    Vector3 point;
    Color expected;
  };
  const Case cases[] = {
      {{0, 0, 0.3f}, red},       // on the axis, whatever the depth
      {{0.06f, 0.08f, 0}, red},  // 0.1 exactly: the band's edge belongs to it
      {{0.15f, 0, -1}, white},
      {{0, 0.25f, 0}, core},
  };
  for (const Case& c : cases) {
    const Color got = mapper->Map(c.point, Vector3(0, 0, 1));
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
  }
  mapper->axis = Vector3(0, 2, 0);  // any length
  EXPECT_EQ(mapper->Map(Vector3(0, 5, 0.05f), Vector3(1, 0, 0)).g, red.g);
}

}  // namespace
