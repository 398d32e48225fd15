/*
 * Checks that a Ref reads as null once its object is gone, whether it was destroyed at the end of
 * the frame, at once, alone as a component, or together with its runtime. A Ref never has to be
 * cleared by hand, and it must not take a newer object for its own.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using engine::Entity;
using engine::Ref;
using engine::Runtime;

namespace {
class Marker : public engine::Component {};

TEST(Ref, ReadsNullOnceDestroyed) {
  Runtime rt;
  Entity* e = Entity::Create("e");
  Ref<Entity> entity(e);
  Ref<Marker> marker(e->Add<Marker>());
  engine::Destroy(e);
  // Deferred: still there until the end of the frame.
  EXPECT_TRUE(entity);
  EXPECT_TRUE(marker);
  rt.Step(1 / 60.0f);
  EXPECT_FALSE(entity);
  EXPECT_FALSE(marker);
  EXPECT_EQ(marker.Get(), nullptr);
}

TEST(Ref, DestroyNowClearsAtOnceAndReusedSlotsStayNull) {
  Runtime rt;
  Entity* e = Entity::Create("e");
  Ref<Entity> old(e);
  engine::DestroyNow(e);
  EXPECT_FALSE(old);
  // New objects may reuse the slot; the old reference must not see them.
  for (int i = 0; i < 100; ++i) Entity::Create("again");
  EXPECT_FALSE(old);
}

TEST(Ref, ComponentDestroyedAloneLeavesEntity) {
  Runtime rt;
  Entity* e = Entity::Create("e");
  Ref<Marker> marker(e->Add<Marker>());
  engine::DestroyNow(marker.Get());
  EXPECT_FALSE(marker);
  EXPECT_EQ(e->Get<Marker>(), nullptr);
  EXPECT_EQ(Ref<Entity>(e).Get(), e);
}

TEST(Ref, OutlivesItsRuntime) {
  Ref<Entity> survivor;
  {
    Runtime rt;
    survivor = Entity::Create("e");
    EXPECT_TRUE(survivor);
  }
  EXPECT_FALSE(survivor);
  // The new runtime may place its entity where the old one was, so a Ref cannot go by position
  // alone.
  Runtime again;
  Entity::Create("new");
  EXPECT_FALSE(survivor);
}
}  // namespace
