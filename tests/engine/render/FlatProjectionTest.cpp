// Models drawn without the GPU: front faces only, lit, far to near, fitted and outlined.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/FlatProjection.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::FlatPiece;
using engine::Matrix4;
using engine::Vector3;

Matrix4 Yaw(float degrees) { return glm::mat4_cast(engine::math::FromEuler(Vector3(0, degrees, 0))); }

FlatPiece Cube(const Vector3& at, const Color& colour) {
  return {engine::Primitives::Cube(0), glm::translate(Matrix4(1.0f), at), colour};
}

TEST(FlatProjection, OnlyFacesTowardsTheViewerAreKeptFarOnesFirst) {
  // A cube seen square on shows one face (two triangles); turned 45 degrees, two faces.
  EXPECT_EQ(engine::FlatTriangles({Cube(Vector3(0), Color::White())}, Matrix4(1.0f)).size(), 2u);
  EXPECT_EQ(engine::FlatTriangles({Cube(Vector3(0), Color::White())}, Yaw(45)).size(), 4u);
  // A red cube in front of a blue one: blue's triangles come first, so red is painted over it.
  const auto both = engine::FlatTriangles({Cube(Vector3(0, 0, 2), Color(1, 0, 0, 1)), Cube(Vector3(0), Color(0, 0, 1, 1))},
                                          Matrix4(1.0f));
  ASSERT_EQ(both.size(), 4u);
  EXPECT_GT(both.front().colour.b, 0);
  EXPECT_GT(both.back().colour.r, 0);
  // Lit: the face turned to the light (upper left) is brighter than the one turned away.
  const auto turned = engine::FlatTriangles({Cube(Vector3(0), Color::White())}, Yaw(45));
  float lo = 2, hi = 0;
  for (const auto& t : turned) lo = std::min(lo, t.colour.r), hi = std::max(hi, t.colour.r);
  EXPECT_GT(hi - lo, 0.1f);
  EXPECT_GE(lo, 0.5f);
}

TEST(FlatProjection, PaintFitsTheModelAndOutlinesIt) {
  engine::Texture picture("p", 64, 32);
  const Color rim(0, 0, 0, 1);
  // A long bar: fitted to the width, leaving the margin and the rim.
  FlatPiece bar{engine::Primitives::Cube(0), glm::scale(Matrix4(1.0f), Vector3(4, 1, 1)), Color(1, 0, 0, 1)};
  engine::PaintFlat(picture, engine::FlatTriangles({bar}, Matrix4(1.0f)), 2, 2, rim);
  EXPECT_GT(picture.GetPixel(32, 16).r, 0.5f);
  EXPECT_EQ(picture.GetPixel(0, 16).a, 0.0f);          // the margin
  EXPECT_EQ(picture.GetPixel(3, 16), rim);             // the rim
  EXPECT_GT(picture.GetPixel(5, 16).r, 0.5f);          // the bar
  EXPECT_EQ(picture.GetPixel(32, 0).a, 0.0f);          // above and below the bar: clear
  EXPECT_EQ(picture.GetPixel(32, 31).a, 0.0f);
}

TEST(FlatProjection, PiecesUnderAnEntityCarryTheirRenderersColoursAndPlaces) {
  engine::Runtime rt;
  engine::Entity* root = engine::Entity::Create("Gun");
  root->transform().SetLocalPosition(Vector3(5, 0, 0));
  engine::Entity* part = engine::Entity::Create("Part", &root->transform());
  part->transform().SetLocalPosition(Vector3(0, 1, 0));
  part->Add<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Cube(0));
  auto material = std::make_shared<engine::Material>("Standard", "Red");
  material->SetColor(Color(1, 0, 0, 1));
  auto* renderer = part->Add<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  // Switched off for the 3D pass, it is still part of the model.
  renderer->SetEnabled(false);
  const auto pieces = engine::FlatPiecesUnder(*root);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].colour, Color(1, 0, 0, 1));
  const engine::Bounds box = engine::FlatBounds(pieces);
  EXPECT_NEAR(box.center.x, 0, 1e-5f);  // in the root's space, not the world's
  EXPECT_NEAR(box.center.y, 1, 1e-5f);
}

}  // namespace
