// The breakable-template preparer: each kind's tag, cut count and score areas on a bare copy,
// the parts a template already has kept as they are, the templates themselves left untouched,
// and templates it cannot prepare left out without stopping the others.
#include "tools/breakables/BreakableObjectInitializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/physics/ColliderMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlighter.h"
#include "shooting/levels/BreakableItem.h"
#include "shooting/levels/ShatterTool.h"
#include "tests/ExpectFaults.h"

namespace {
using engine::Entity;
using Type = BreakableObjectInitializer::Type;

// A unit square of four corners, cut along the diagonal from corner 0 to corner 2 into two
// triangles. Each call builds a new mesh, so no two bodies share one.
std::shared_ptr<engine::Mesh> Quad() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

// holder -> "Mesh" (filter and renderer): what a modeller hands over.
Entity* Bare(const std::string& name) {
  // The holder has no tag, item, cutter, collider or outline, so whatever of these a prepared copy
  // shows was put there by the preparer.
  Entity* holder = Entity::Create(name);
  Entity* body = Entity::Create("Mesh", &holder->transform());
  body->Add<engine::MeshFilter>()->SetSharedMesh(Quad());
  body->Add<engine::MeshRenderer>();
  return holder;
}

class Preparer : public ::testing::Test {
 protected:
  // The template registry is static and would carry these entries into the next test. TearDown
  // runs before the fixture's members are destroyed, so the runtime still exists while the
  // registry is emptied.
  void TearDown() override { engine::Templates::UnregisterAll(); }

  // Builds a preparer and lets it work at once: the results can be read as soon as this returns,
  // without stepping the runtime. The reference is to a component that lives in the runtime, so it
  // is valid only within the test.
  BreakableObjectInitializer& Run(Type type, std::vector<std::string> templates) {
    Entity* holder = Entity::Create("Initializer");
    // The holder is inactive while the component is added and its fields are set, because
    // activation is what starts the work. On an active holder it would run with an empty template
    // list.
    holder->SetActive(false);
    auto* init = holder->Add<BreakableObjectInitializer>();
    init->type = type;
    init->templates = std::move(templates);
    init->defaultMaterial = material;
    EXPECT_TRUE(init->instances.empty()) << "nothing before the object is active";
    holder->SetActive(true);
    return *init;
  }
  // Valid for copies of a single holder, where the mesh is the first child and score areas come
  // after it. In a group the first child is a piece, not a mesh.
  static const Entity& Body(const BreakableObjectInitializer& init, size_t i) {
    return init.instances[i]->transform().GetChild(0)->entity();
  }

  engine::Runtime rt;
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Standard", "Shards");
};

TEST_F(Preparer, EachKindGetsItsTagCutsAndBarriersTheirScoreAreas) {
  struct Case {
    Type type;
    const char* tag;
    int cuts;
    bool areas;
  };
  // Barriers and targets have cut counts of their own, 5 and 6. For diamonds the expected number
  // is read from a newly made ShatterTool, so the case states that the default is kept, whatever
  // it is.
  for (const Case& c : {Case{Type::Barrier, "Barrier", 5, true}, Case{Type::Target, "Target", 6, false},
                        Case{Type::Diamond, "Diamond", ShatterTool().Cuts(), false}}) {
    SCOPED_TRACE(c.tag);
    // Each round registers the same path again, so the previous round's entry has to go first.
    engine::Templates::UnregisterAll();
    engine::Templates::Register("Test/Bare", [] { return Bare("Bare"); });
    BreakableObjectInitializer& init = Run(c.type, {"Test/Bare"});
    ASSERT_EQ(init.instances.size(), 1u);
    Entity& copy = *init.instances[0];
    EXPECT_TRUE(copy.transform().IsChildOf(init.transform()));
    EXPECT_NE(copy.Get<engine::OutlineHighlighter>(), nullptr);
    EXPECT_NE(copy.Get<BreakableItem>(), nullptr);
    const Entity& body = Body(init, 0);
    EXPECT_EQ(body.tag(), c.tag);
    ASSERT_NE(body.Get<ShatterTool>(), nullptr);
    EXPECT_EQ(body.Get<ShatterTool>()->Cuts(), c.cuts);
    const auto* collider = body.Get<engine::physics::ColliderMesh>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->convex());
    ASSERT_NE(collider->mesh(), nullptr);
    // Compares pointers: the renderer must share the very material that was handed in, not hold a
    // copy of it.
    EXPECT_EQ(body.Get<engine::MeshRenderer>()->sharedMaterial(), material);
    const engine::Transform* twice = copy.transform().Child("DoubleAwardArea");
    const engine::Transform* thrice = copy.transform().Child("TrebleAwardArea");
    EXPECT_EQ(twice != nullptr, c.areas);
    EXPECT_EQ(thrice != nullptr, c.areas);
    // A failed EXPECT does not stop the test, so the pointers are checked again before they are
    // used.
    if (c.areas && twice && thrice) {
      EXPECT_EQ(twice->entity().tag(), "Double");
      EXPECT_EQ(thrice->entity().tag(), "Treble");
    }
    // The template itself stays as it was.
    const Entity* original = engine::Templates::Get("Test/Bare");
    EXPECT_EQ(original->Get<BreakableItem>(), nullptr);
    EXPECT_EQ(original->transform().GetChild(0)->entity().Get<ShatterTool>(), nullptr);
  }
}

TEST_F(Preparer, WhatATemplateAlreadyHasIsKeptAndOnlyTheMissingIsAdded) {
  engine::Templates::Register("Test/Ready", [] {
    Entity* holder = Bare("Ready");
    holder->Add<BreakableItem>();
    Entity& body = holder->transform().GetChild(0)->entity();
    // The force is an arbitrary value that shows whether the component was kept. Keeping it does
    // not freeze everything: the cut count is still set by kind, so 9 survives below while Cuts
    // becomes the barrier's 5.
    body.Add<ShatterTool>()->force = 9;
    Entity::Create("DoubleAwardArea", &holder->transform())->SetTag("Double");
    return holder;
  });
  BreakableObjectInitializer& init = Run(Type::Barrier, {"Test/Ready"});
  ASSERT_EQ(init.instances.size(), 1u);
  const Entity& copy = *init.instances[0];
  EXPECT_EQ(copy.GetAll<BreakableItem>().size(), 1u);
  const Entity& body = Body(init, 0);
  EXPECT_EQ(body.GetAll<ShatterTool>().size(), 1u);
  EXPECT_FLOAT_EQ(body.Get<ShatterTool>()->force, 9.0f) << "the template's own tuning";
  EXPECT_EQ(body.Get<ShatterTool>()->Cuts(), 5);
  // The areas are counted by hand because a lookup by name gives back one child and would hide a
  // duplicate.
  size_t areas = 0;
  for (size_t i = 0; i < copy.transform().childCount(); ++i)
    areas += copy.transform().GetChild(i)->entity().name() == "DoubleAwardArea";
  EXPECT_EQ(areas, 1u);
  // The order matters in this comparison. The item, the cutter and the double area are absent from
  // the list because the template brought them along.
  const std::vector<std::string> expected = {"OutlineHighlighter", "ColliderMesh", "TrebleAwardArea"};
  EXPECT_EQ(init.added[0], expected);
}

TEST_F(Preparer, TemplatesItCannotPrepareAreLeftOutAndTheRestStillDone) {
  const ExpectFaults provoked{"BreakableObjectInitializer: no template Test/Missing",
                              "BreakableObjectInitializer: Test/NoMesh has no child mesh to cut"};
  engine::Templates::Register("Test/Bare", [] { return Bare("Bare"); });
  engine::Templates::Register("Test/NoMesh", [] {
    Entity* holder = Entity::Create("NoMesh");
    Entity::Create("Empty", &holder->transform());
    return holder;
  });
  // The usable template stands last on purpose: it is reached only if neither failure before it
  // ends the run. The skipped names are expected in the order they were given.
  BreakableObjectInitializer& init = Run(Type::Target, {"Test/Missing", "Test/NoMesh", "Test/Bare"});
  ASSERT_EQ(init.instances.size(), 1u);
  EXPECT_EQ(init.instances[0]->name(), "Bare");
  EXPECT_EQ(init.skipped, (std::vector<std::string>{"Test/Missing", "Test/NoMesh"}));
  // One step gives a deferred destruction time to finish, so the child count that follows sees
  // only what really stays.
  rt.Step(0.02f);
  EXPECT_EQ(init.transform().childCount(), 1u) << "no half-prepared copy is left";
}

// Our barriers and gem clusters are groups: root -> pieces -> mesh. Each piece is prepared; the
// score areas go under the copy's root.
TEST_F(Preparer, AGroupOfPiecesHasEachPiecePrepared) {
  // The pieces are built as separate objects and then moved under the root, which has no mesh
  // child of its own. The preparer therefore has to go one level deeper than for a single holder.
  engine::Templates::Register("Test/Group", [] {
    Entity* root = Entity::Create("Group");
    Bare("Left")->transform().SetParent(&root->transform());
    Bare("Right")->transform().SetParent(&root->transform());
    return root;
  });
  BreakableObjectInitializer& init = Run(Type::Barrier, {"Test/Group"});
  ASSERT_EQ(init.instances.size(), 1u);
  // Pieces is asked about the finished copy, whose root also holds score areas by now. They have
  // no mesh beneath them and must not be counted, so the answer stays 2.
  const std::vector<Entity*> pieces = BreakableObjectInitializer::Pieces(*init.instances[0]);
  ASSERT_EQ(pieces.size(), 2u) << "the score areas are no pieces";
  for (const Entity* piece : pieces) {
    EXPECT_NE(piece->Get<BreakableItem>(), nullptr);
    const Entity& body = piece->transform().GetChild(0)->entity();
    EXPECT_EQ(body.tag(), "Barrier");
    ASSERT_NE(body.Get<ShatterTool>(), nullptr);
    EXPECT_EQ(body.Get<ShatterTool>()->Cuts(), 5);
  }
  EXPECT_NE(init.instances[0]->transform().Child("DoubleAwardArea"), nullptr);
}

}  // namespace
