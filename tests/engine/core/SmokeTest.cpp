/*
 * Checks that a newly created entity carries its given name.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Smoke, CreatesEntity) {
  engine::Runtime rt;
  engine::Entity* e = engine::Entity::Create("a");
  EXPECT_EQ(e->name(), "a");
}
