/*
 * Checks how renderers resolve material properties and when they copy shared assets. A value comes
 * from the slot's property block if it has one, then from the whole-renderer block, then from the
 * slot's material. Shared materials and meshes stay untouched because the accessors that allow
 * writing make a private copy on first use. The remaining tests cover clones, world bounds and
 * finding renderers of different kinds through their base type.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Makes a new material on every call, so a test that needs two renderers to share one has to keep
// the pointer. The grey and the zero metallic are the fallback values the tests compare against.
std::shared_ptr<Material> TargetMaterial() {
  auto m = std::make_shared<Material>("Lit", "Target");
  m->SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1));
  m->SetFloat("_Metallic", 0);
  return m;
}

TEST(MaterialProperties, TypedValuesAndHasProperty) {
  Material m("Sky", "Skybox");
  EXPECT_FALSE(m.HasProperty("_Tint"));
  // A missing colour reads as clear, so only HasProperty can tell it from a stored clear one.
  EXPECT_EQ(m.GetColor("_Tint"), Color::Clear());
  m.SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1));
  m.SetFloat("_Exposure", 1.3f);
  m.SetVector("_Offset", Vector4(1, 2, 3, 4));
  auto tex = std::make_shared<Texture>("t", 2, 2);
  m.SetTexture("_MainTex", tex);
  EXPECT_TRUE(m.HasProperty("_Tint"));
  EXPECT_EQ(m.GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(m.GetFloat("_Exposure"), 1.3f);
  EXPECT_EQ(m.GetVector("_Offset"), Vector4(1, 2, 3, 4));
  // mainTexture is the property named "_MainTex", not a separate slot.
  EXPECT_EQ(m.mainTexture(), tex);
  // A read of another type gives that type's zero.
  EXPECT_FLOAT_EQ(m.GetFloat("_Tint"), 0);
  EXPECT_EQ(m.properties().TypeOf("_Tint"), PropertyType::Color);
  EXPECT_EQ(m.properties().TypeOf("_Nope"), PropertyType::None);
  EXPECT_TRUE(m.properties().Remove("_Tint"));
  EXPECT_FALSE(m.HasProperty("_Tint"));
}

TEST(RendererMaterials, PropertyBlocksOverrideWithoutTouchingTheSharedMaterial) {
  Runtime rt;
  auto shared = TargetMaterial();
  Entity* a = Entity::Create("A");
  Entity* b = Entity::Create("B");
  auto* ra = a->Add<MeshRenderer>();
  auto* rb = b->Add<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);

  // The hit flash: clear the block, set a float (and a colour for a boss), apply.
  PropertyBlock block;
  block.Clear();
  block.SetFloat("_Metallic", -0.2f);
  block.SetColor("_Color", Color::White());
  ra->SetPropertyBlock(block);

  // The override belongs to one renderer: the other one and the material itself still give 0.
  EXPECT_FLOAT_EQ(ra->ResolvedFloat("_Metallic"), -0.2f);
  EXPECT_EQ(ra->ResolvedColor("_Color"), Color::White());
  EXPECT_FLOAT_EQ(rb->ResolvedFloat("_Metallic"), 0);
  EXPECT_EQ(rb->ResolvedColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_FLOAT_EQ(shared->GetFloat("_Metallic"), 0);
  EXPECT_EQ(ra->sharedMaterial(), shared);
  // Setting a block makes no material copy, so both renderers go on sharing one.
  EXPECT_FALSE(ra->HasInstancedMaterials());

  // A block with only the float leaves the colour to the material again.
  block.Clear();
  block.SetFloat("_Metallic", 0);
  // A new block replaces the old one whole instead of merging with it, which is why the white is
  // gone.
  ra->SetPropertyBlock(block);
  EXPECT_EQ(ra->ResolvedColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));
  PropertyBlock read;
  // Reads back only the overrides. `_Color` is absent although the material has it.
  ra->GetPropertyBlock(read);
  EXPECT_TRUE(read.Has("_Metallic"));
  EXPECT_FALSE(read.Has("_Color"));

  // A block for one slot wins over the whole-renderer block there only.
  PropertyBlock slot;
  slot.SetColor("_Color", Color(1, 0, 0, 1));
  // Both slots hold the same material, so a difference between them can come only from the slot's
  // block.
  ra->SetSharedMaterials({shared, shared});
  ra->SetPropertyBlock(slot, 1);
  EXPECT_EQ(ra->ResolvedColor("_Color", 1), Color(1, 0, 0, 1));
  // Slot 0 still uses the whole-renderer block, which has no colour, so the material's grey shows.
  EXPECT_EQ(ra->ResolvedColor("_Color", 0), Color(0.8f, 0.8f, 0.8f, 1));
}

TEST(RendererMaterials, MaterialMakesAnInstanceOnceAndLeavesTheSharedOneAlone) {
  Runtime rt;
  auto shared = TargetMaterial();
  auto* ra = Entity::Create("A")->Add<MeshRenderer>();
  auto* rb = Entity::Create("B")->Add<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);

  // The first call copies the shared material and puts the copy in the slot. From then on
  // sharedMaterial() returns the copy as well.
  std::shared_ptr<Material> mine = ra->material();
  ASSERT_TRUE(mine);
  EXPECT_NE(mine, shared);
  EXPECT_TRUE(mine->isInstance());
  EXPECT_EQ(mine->name(), "Target (Instance)");
  EXPECT_EQ(ra->material(), mine);  // made once
  EXPECT_EQ(ra->sharedMaterial(), mine);
  mine->SetColor("_Color", Color::Black());
  EXPECT_EQ(shared->GetColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_EQ(rb->sharedMaterial(), shared);
  EXPECT_EQ(rb->ResolvedColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));

  // Setting a shared material again drops the instance.
  ra->SetSharedMaterial(shared);
  EXPECT_FALSE(ra->HasInstancedMaterials());
  EXPECT_EQ(ra->ResolvedColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));
}

TEST(RendererMaterials, ClonesMakeTheirOwnInstances) {
  Runtime rt;
  Entity* a = Entity::Create("A");
  auto* ra = a->Add<MeshRenderer>();
  ra->SetSharedMaterials({TargetMaterial(), TargetMaterial()});
  // Called for its side effect: every slot gets its own instance, and the returned list is not
  // needed.
  ra->materials();  // instance both
  ra->material()->SetColor("_Color", Color(0, 1, 0, 1));
  // Cloned after the change to green, so the copy has to start from the instance's current values
  // and not from the first grey.
  Entity* copy = Clone(*a);
  auto* rc = copy->Get<MeshRenderer>();
  ASSERT_TRUE(rc);
  EXPECT_EQ(rc->ResolvedColor("_Color"), Color(0, 1, 0, 1));  // starts from the original's
  // This call has to make a new instance for the clone. If both renderers held the same one, the
  // blue would show on the original too.
  rc->material()->SetColor("_Color", Color(0, 0, 1, 1));
  EXPECT_EQ(ra->ResolvedColor("_Color"), Color(0, 1, 0, 1));  // and never writes into it
  EXPECT_EQ(rc->materials().size(), 2u);
}

TEST(RendererBounds, MeshBoundsFollowTheTransform) {
  Runtime rt;
  Entity* e = Entity::Create("Box");
  e->Add<MeshFilter>()->SetSharedMesh(Primitives::Cube());
  auto* r = e->Add<MeshRenderer>();
  // The mesh is a unit cube about its origin, so the world size equals the scale and the centre
  // equals the position.
  e->transform().SetPosition({1, 2, 3});
  e->transform().SetLocalScale({2, 4, 6});
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  EXPECT_NEAR(b.center.z, 3, 1e-5f);
  EXPECT_NEAR(b.size().x, 2, 1e-5f);
  EXPECT_NEAR(b.size().y, 4, 1e-5f);
  EXPECT_NEAR(b.size().z, 6, 1e-5f);
  // Turned 45 degrees about y, the box's footprint widens to the diagonal.
  e->transform().SetLocalScale({1, 1, 1});
  // The width along x becomes cos 45 + sin 45 = 1.414, while the height stays 1 because the turn
  // is about y.
  e->transform().SetEulerAngles({0, 45, 0});
  b = r->bounds();
  EXPECT_NEAR(b.size().x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.size().y, 1, 1e-5f);
}

TEST(MeshFilterInstances, MeshIsCopiedOnFirstUseOnly) {
  Runtime rt;
  auto shared = Primitives::Quad();
  auto* f = Entity::Create("Q")->Add<MeshFilter>();
  f->SetSharedMesh(shared);
  // The first call copies the shared mesh and later calls return that same copy, so painting it
  // black leaves the shared quad white.
  auto own = f->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(f->mesh(), own);
  own->SetColor(Color::Black());
  EXPECT_EQ(shared->colors()[0], Color::White());
}

}  // namespace

namespace {

TEST(RendererKinds, MeshAndParticleRenderersAreFoundAsRenderers) {
  Runtime rt;
  Entity* model = Entity::Create("Gun");
  model->Add<MeshRenderer>()->SetSharedMaterial(TargetMaterial());
  Entity* muzzle = Entity::Create("FirePoint", &model->transform());
  auto* ps = muzzle->Add<ParticleSystem>();
  auto* pr = muzzle->Add<ParticleRenderer>();
  pr->SetSharedMaterial(std::make_shared<Material>("Particles", "Spark"));
  // The search takes in the entity itself as well as its children: one mesh renderer on the gun,
  // one particle renderer on the fire point.
  EXPECT_EQ(model->GetAllInChildren<Renderer>().size(), 2u);
  // Black out every material of every renderer that has a colour (a locked gun).
  for (Renderer* r : model->GetAllInChildren<Renderer>())
    for (const auto& m : r->materials())
      if (m->HasProperty("_Color")) m->SetColor("_Color", Color::Black());
  EXPECT_EQ(model->Get<MeshRenderer>()->ResolvedColor("_Color"), Color::Black());
  // The HasProperty check above matters: setting the colour without it would add `_Color` to a
  // material that never had one.
  EXPECT_FALSE(pr->ResolvedHas("_Color"));
  // Particle bounds hold the live particles.
  ps->Stop(true, ParticleStop::StopEmittingAndClear);
  ps->shape = ParticleShape::Point;
  // Set before Emit, because a particle takes its size when it is emitted. One particle of size 2
  // at a single point gives bounds 2 wide.
  ps->startSize = 2.0f;
  ps->Emit(1);
  const Bounds b = pr->bounds();
  EXPECT_NEAR(b.size().x, 2, 1e-5f);
}

}  // namespace
