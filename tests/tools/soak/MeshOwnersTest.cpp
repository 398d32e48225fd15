// The soak leaves out of its growth verdict only the meshes the template store holds, so a mesh
// a scene made for itself (a copy, a cut piece) must never be taken for a template's.
#include "tools/soak/MeshOwners.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace {

using engine::Entity;
using engine::MeshFilter;

std::shared_ptr<engine::Mesh> Named(const char* name) { return std::make_shared<engine::Mesh>(name); }

TEST(MeshOwners, TemplatesMeshesAreToldFromTheScenesOwn) {
  engine::Runtime rt;
  const auto barrel = Named("Barrel");
  engine::Templates::Register("Guns/Rifle", [&barrel] {
    Entity* root = Entity::Create("Rifle");
    Entity* part = Entity::Create("Barrel", &root->transform());
    part->Add<MeshFilter>()->SetSharedMesh(barrel);
    return root;
  });
  const Entity* rifle = engine::Templates::Get("Guns/Rifle");
  ASSERT_NE(rifle, nullptr);
  // A clone shares the template's mesh; a filter's own copy and a piece made at run time do not.
  ASSERT_NE(engine::Clone(*rifle), nullptr);
  Entity* copied = engine::Clone(*rifle);
  ASSERT_NE(copied, nullptr);
  MeshFilter* copiedFilter = copied->GetInChildren<MeshFilter>(true);
  ASSERT_NE(copiedFilter, nullptr);
  const std::shared_ptr<engine::Mesh> own = copiedFilter->mesh();
  Entity* piece = Entity::Create("Piece");
  const auto cut = Named("Barrel piece");
  piece->Add<MeshFilter>()->SetMesh(cut);
  const auto loose = Named("Plane");  // held by a cache, not by an entity

  const soak::MeshOwners owners = soak::MeshOwners::Now();
  EXPECT_TRUE(owners.Templated(barrel.get())) << "though a clone in the scene draws it too";
  EXPECT_FALSE(owners.Templated(own.get())) << "a copy made in the scene";
  EXPECT_FALSE(owners.Templated(cut.get()));
  EXPECT_FALSE(owners.Templated(loose.get()));
  const std::vector<std::string> labels = owners.Labels({barrel, own, cut, loose});
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0].rfind("Barrel (", 0), 0u);
  EXPECT_NE(labels[0].find("Rifle/Barrel"), std::string::npos) << labels[0];
  EXPECT_EQ(labels[2], "Barrel piece (Piece)");
  EXPECT_EQ(labels[3], "Plane (held outside every entity)");
}

}  // namespace
