/*
 * Tests copying entities, both live ones and templates, together with their children and
 * components. References to objects inside the copied tree must lead to their counterparts in the
 * copy, while those pointing outside stay as they were. Field values are carried over, but a copy
 * goes through creation hooks of its own, at once if active or on its first activation if not.
 * Templates themselves run no hooks and cannot be found by searches; only their clones can.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "tests/engine/core/HookRecorder.h"

using engine::Entity;
using engine::Ref;
using engine::Runtime;

namespace {

class Other : public engine::Component {
 public:
  int value = 0;
};

// Holds references of every kind a template can hold.
class Holder : public engine::Component {
 public:
  Ref<Entity> child;
  Ref<Other> siblingComponent;
  Ref<Holder> self;
  Ref<Entity> outside;
  std::vector<Ref<Other>> list;
  int counter = 0;
  int updates = 0;
  void Update() override { ++updates; }
};

// The entities a test needs to tell an original's objects from a copy's; "outside" is not part of
// the tree.
struct Built {
  Entity* root;
  Entity* outside;
};

// root (Holder, Other) -> child (Other) -> grandchild (Other)
Built BuildTree(bool asTemplate) {
  // Created before the builder runs and never parented to root, so it must not be copied along
  // with the tree.
  Entity* outside = Entity::Create("outside");
  Entity* root = nullptr;
  auto build = [&]() -> Entity* {
    root = Entity::Create("root");
    Entity* child = Entity::Create("child", &root->transform());
    Entity* grandchild = Entity::Create("grandchild", &child->transform());
    auto* holder = root->Add<Holder>();
    auto* rootOther = root->Add<Other>();
    // Three different values let a test tell which Other a copied component came from.
    rootOther->value = 1;
    child->Add<Other>()->value = 2;
    grandchild->Add<Other>()->value = 3;
    holder->child = child;
    holder->siblingComponent = rootOther;
    holder->self = holder;
    holder->outside = outside;
    // The order child, grandchild, root is checked again in the copy, so the list must keep its
    // order as well as have every entry redirected.
    holder->list = {child->Get<Other>(), grandchild->Get<Other>(), rootOther};
    holder->counter = 7;
    child->transform().SetLocalPosition({1, 2, 3});
    return root;
  };
  if (asTemplate) {
    // The builder refers to locals of this function, so the template is registered and fetched
    // here, while they are still alive.
    engine::Templates::Register("T/Tree", build);
    root = engine::Templates::Get("T/Tree");
  } else {
    build();
  }
  return {root, outside};
}

// The parameter says whether the source tree is a template (true) or a live entity (false); both
// must give the same results.
class CloneFrom : public ::testing::TestWithParam<bool> {};

TEST_P(CloneFrom, RemapsReferencesInsideAndKeepsOutside) {
  Runtime rt;
  Built tree = BuildTree(GetParam());
  Entity* copy = engine::Clone(*tree.root);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, tree.root);
  auto* holder = copy->Get<Holder>();
  auto* original = tree.root->Get<Holder>();
  ASSERT_NE(holder, nullptr);

  // Looked up by path within the copy, which gives the expected targets without relying on the
  // references under test.
  Entity* copyChild = &copy->transform().Child("child")->entity();
  Entity* copyGrandchild = &copy->transform().Child("child/grandchild")->entity();
  EXPECT_EQ(holder->child.Get(), copyChild);
  EXPECT_EQ(holder->siblingComponent.Get(), copy->Get<Other>());
  EXPECT_EQ(holder->self.Get(), holder);
  // Still the original entity, because it lies outside the tree that was cloned.
  EXPECT_EQ(holder->outside.Get(), tree.outside);
  ASSERT_EQ(holder->list.size(), 3u);
  EXPECT_EQ(holder->list[0].Get(), copyChild->Get<Other>());
  EXPECT_EQ(holder->list[1].Get(), copyGrandchild->Get<Other>());
  EXPECT_EQ(holder->list[2].Get(), copy->Get<Other>());
  // The original still points at its own objects.
  EXPECT_EQ(original->child.Get(), &tree.root->transform().Child("child")->entity());
  EXPECT_EQ(original->self.Get(), original);
  // Authored values copied, placement too.
  EXPECT_EQ(holder->counter, 7);
  EXPECT_EQ(copyGrandchild->Get<Other>()->value, 3);
  EXPECT_EQ(copyChild->transform().localPosition(), engine::Vector3(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(TemplateOrLive, CloneFrom, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Template" : "LiveEntity"; });

TEST(Clone, CopyStartsFreshAndRunsItsOwnCreationHooks) {
  std::vector<std::string> log;  // outlives the runtime
  Runtime rt;
  Entity* original = Entity::Create("original");
  original->Add<test::HookRecorder>(&log, "o");
  auto* holder = original->Add<Holder>();
  rt.StepFrames(3);
  EXPECT_EQ(holder->updates, 3);
  // Drops the original's entries, leaving only the copy's. These also begin with "o", since the
  // recorder's label is copied along with its log pointer.
  log.clear();
  Entity* copy = engine::Clone(*original);
  // Creation hooks inside the cloning call; the first-frame hook waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"o:OnCreate", "o:OnEnabled"}));
  rt.Step(1 / 60.0f);
  // The first two entries are the creation hooks checked above, so the first-frame hook is the
  // third.
  EXPECT_EQ(log[2], "o:OnFirstFrame");
  EXPECT_EQ(copy->Get<Holder>()->updates, 4);  // copied field value 3, then one Update of its own
}

TEST(Clone, TemplatesRunNoHooksAndAreNeverFound) {
  std::vector<std::string> log;  // outlives the runtime
  Runtime rt;
  engine::Templates::Register("T/Quiet", [&log] {
    Entity* e = Entity::Create("Quiet");
    e->Add<test::HookRecorder>(&log, "t");
    e->Add<Other>();
    return e;
  });
  Entity* tmpl = engine::Templates::Get("T/Quiet");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->isTemplate());
  rt.StepFrames(2);
  // Neither building the template nor two frames have called a hook on it.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine::FindByName("Quiet"), nullptr);
  EXPECT_EQ(engine::FindFirst<Other>(), nullptr);
  EXPECT_EQ(engine::Templates::Get("T/Missing"), nullptr);

  Entity* copy = engine::Clone(*tmpl);
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(engine::FindByName("Quiet"), copy);
  // The only Other a search can return is the clone's, as the template's own stays hidden.
  EXPECT_EQ(engine::FindFirst<Other>(), copy->Get<Other>());
  EXPECT_EQ(log, (std::vector<std::string>{"t:OnCreate", "t:OnEnabled"}));
}

TEST(Clone, PlacementUnderParent) {
  Runtime rt;
  Entity* parent = Entity::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  Entity* original = Entity::Create("original");
  original->transform().SetPosition({1, 1, 1});

  // With false, the original's numbers are used as a local position, so the parent's x of 10 is
  // added: 1 + 10 = 11.
  Entity* local = engine::Clone(*original, &parent->transform(), false);
  EXPECT_EQ(local->transform().localPosition(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(local->transform().position(), engine::Vector3(11, 1, 1));

  // With true, the copy stays where the original is in the world, and the parent's position does
  // not move it.
  Entity* world = engine::Clone(*original, &parent->transform(), true);
  EXPECT_EQ(world->transform().position(), engine::Vector3(1, 1, 1));

  const engine::Quaternion q = engine::math::FromEuler({0, 90, 0});
  // Position and rotation given in the call replace the original's. The angle gets a tolerance
  // because it is converted to a quaternion and back.
  Entity* placed = engine::Clone(*original, engine::Vector3(5, 6, 7), q);
  EXPECT_EQ(placed->transform().position(), engine::Vector3(5, 6, 7));
  EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Clone, InactiveRootClonesInactive) {
  std::vector<std::string> log;  // outlives the runtime
  Runtime rt;
  Entity* original = Entity::Create("original");
  original->Add<test::HookRecorder>(&log, "o");
  original->SetActive(false);
  // The original was active when the recorder was added, so its own entries are cleared before
  // cloning.
  log.clear();
  Entity* copy = engine::Clone(*original);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(log.empty());
  // The creation hooks held back while the copy was inactive run now, in the usual order.
  copy->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"o:OnCreate", "o:OnEnabled"}));
}

TEST(Clone, CloneOfComponentReturnsTheCopysComponent) {
  Runtime rt;
  Entity* original = Entity::Create("original");
  original->Add<Holder>();
  auto* other = original->Add<Other>();
  other->value = 42;
  // Cloning from a component gives back the matching component of the copy, so a caller need not
  // look it up.
  Other* copied = engine::CloneOf(*other);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, other);
  EXPECT_EQ(copied->value, 42);
  EXPECT_EQ(&copied->entity().transform(), &copied->transform());
}
}  // namespace
