/*
 * Checks how the MonoSingleton accessor settles on an instance: it returns the first one created,
 * makes one when there is none, looks again after a destroy and gives null after quitting.
 */
#include <gtest/gtest.h>

#include "foundation/MonoSingleton.h"

namespace {

class Manager : public MonoSingleton<Manager> {
 public:
  void OnCreate() override {
    MonoSingleton::OnCreate();
    created = true;
  }
  bool created = false;
};

TEST(MonoSingleton, CreatesAnInitialisedInstanceWhenNoneExists) {
  engine::Runtime rt;
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->created);  // the creation step ran inside the accessor
  EXPECT_EQ(m->entity().name(), "Vardel Single of(anonymous namespace)::Manager");
  EXPECT_EQ(Manager::Instance(), m);
}

TEST(MonoSingleton, FirstCreatedWinsAndBothStayAlive) {
  engine::Runtime rt;
  Manager* first = engine::Entity::Create("a")->Add<Manager>();
  Manager* second = engine::Entity::Create("b")->Add<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  rt.Step(1 / 60.0f);
  // The later component loses the accessor but is not removed, even after a frame.
  EXPECT_NE(engine::FindByName("b"), nullptr);
  EXPECT_TRUE(second->created);
}

TEST(MonoSingleton, RefindsAfterDestroyAndClearsOnQuit) {
  engine::Runtime rt;
  Manager* m = Manager::Instance();
  // Destroyed at once, so the accessor must find the new component instead of returning the old
  // pointer.
  engine::DestroyNow(&m->entity());
  Manager* other = engine::Entity::Create("other")->Add<Manager>();
  EXPECT_EQ(Manager::Instance(), other);
  rt.Quit();
  EXPECT_EQ(Manager::Instance(), nullptr);  // tearing down: nothing is created
}

}  // namespace
