/*
 * Checks the transform hierarchy and what follows from it: Euler conversion, local and world
 * placement, reparenting, active state, versions, lookups and messages. Most tests build a small
 * tree, passing the parent's transform to Entity::Create, then change one node and read the effect
 * on another. Tests that create entities make a Runtime first, while the pure rotation tests need
 * none. Angles are in degrees, and vectors are compared within a tolerance because rotations
 * round.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/ExpectFaults.h"

using engine::Entity;
using engine::Runtime;
using engine::Vector3;
namespace math = engine::math;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The two differ where the input lies outside 0 to 360: the angles come back wrapped.
struct EulerCase {
  Vector3 in;
  Vector3 readBack;
};

class EulerTable : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTable, ReadsBackInZeroTo360) {
  const Vector3 e = math::ToEuler(math::FromEuler(GetParam().in));
  // Looser than the default, since recovering angles near a pitch of 90 magnifies rounding.
  ExpectNear(e, GetParam().readBack, 2e-3f);
  for (float v : {e.x, e.y, e.z}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 360.0f);
  }
}

// Wrapping gives -10 as 350 and 765 as 45. Pitch stops at 89 because at 90 yaw and roll turn about
// the same axis and cannot be told apart.
INSTANTIATE_TEST_SUITE_P(Angles, EulerTable,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-10, 0, 0}, {350, 0, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                                           EulerCase{{0, 0, 720 + 45}, {0, 0, 45}},
                                           EulerCase{{30, 200, 100}, {30, 200, 100}},
                                           EulerCase{{89, 10, 0}, {89, 10, 0}}));

TEST(Transform, EulerOrderIsZThenXThenY) {
  // Z first, then X, then Y, about the parent's axes.
  const engine::Quaternion q = math::FromEuler({90, 90, 0});
  // The right factor applies first. Forward goes to (0, -1, 0) under X and stays there under Y;
  // the opposite order would give (1, 0, 0).
  const engine::Quaternion manual = math::AngleAxis(90, {0, 1, 0}) * math::AngleAxis(90, {1, 0, 0});
  ExpectNear(q * Vector3(0, 0, 1), manual * Vector3(0, 0, 1));
  // Yaw 90 turns forward (+z) to the right (+x).
  ExpectNear(math::FromEuler({0, 90, 0}) * Vector3(0, 0, 1), Vector3(1, 0, 0));
}

TEST(Transform, HierarchyComposesPlacement) {
  Runtime rt;
  Entity* parent = Entity::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  Entity* child = Entity::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), yaw turns it to (2, 0,
  // 0), and the parent's position makes it (12, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  child->transform().SetPosition({10, 5, 0});
  // The world offset (0, 5, 0) is unchanged by yaw and halved by the parent's scale of 2.
  ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});
  ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()),
             child->transform().localPosition());
}

TEST(Transform, SetParentKeepsWorldPlacementUnlessAsked) {
  Runtime rt;
  Entity* a = Entity::Create("a");
  a->transform().SetPosition({5, 0, 0});
  Entity* b = Entity::Create("b");
  b->transform().SetPosition({1, 1, 1});
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {1, 1, 1});
  // Keeping the world position means the local one is recomputed: (1, 1, 1) - (5, 0, 0).
  ExpectNear(b->transform().localPosition(), {-4, 1, 1});
  Entity* c = Entity::Create("c");
  c->transform().SetLocalPosition({1, 0, 0});
  // With false the local position (1, 0, 0) is kept instead, so the entity moves in the world to 5
  // + 1 = 6.
  c->transform().SetParent(&a->transform(), false);
  ExpectNear(c->transform().position(), {6, 0, 0});
}

TEST(Transform, SiblingOrderAndPaths) {
  Runtime rt;
  Entity* root = Entity::Create("root");
  Entity* a = Entity::Create("a", &root->transform());
  Entity* b = Entity::Create("b", &root->transform());
  Entity* deep = Entity::Create("deep", &b->transform());
  deep->SetActive(false);
  EXPECT_EQ(b->transform().siblingIndex(), 1);
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().siblingIndex(), 1);
  // Paths walk direct children, inactive ones included.
  EXPECT_EQ(root->transform().Child("b/deep"), &deep->transform());
  // A bare name matches direct children only; a grandchild needs its full path.
  EXPECT_EQ(root->transform().Child("deep"), nullptr);
  EXPECT_EQ(root->transform().Child("b/missing"), nullptr);
  EXPECT_EQ(deep->Path(), "root/b/deep");
}

TEST(Transform, ReparentingUnderInactiveParentDeactivates) {
  Runtime rt;
  Entity* off = Entity::Create("off");
  off->SetActive(false);
  Entity* e = Entity::Create("e");
  EXPECT_TRUE(e->activeInHierarchy());
  e->transform().SetParent(&off->transform());
  EXPECT_FALSE(e->activeInHierarchy());
  EXPECT_TRUE(e->activeSelf());
  // Only the inherited state had changed, so leaving the inactive parent is enough, with no
  // SetActive call.
  e->transform().SetParent(nullptr);
  EXPECT_TRUE(e->activeInHierarchy());
}

TEST(Transform, CannotBecomeChildOfOwnDescendant) {
  const ExpectFaults declared{"SetParent: a cannot become a child of its own descendant"};
  Runtime rt;
  Entity* a = Entity::Create("a");
  Entity* b = Entity::Create("b", &a->transform());
  // Accepting this would close a loop between a and b; the call is refused and both links stay as
  // they were.
  a->transform().SetParent(&b->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Transform, VersionChangesWithAncestors) {
  Runtime rt;
  Entity* a = Entity::Create("a");
  Entity* b = Entity::Create("b", &a->transform());
  const uint64_t before = b->transform().version();
  a->transform().SetLocalPosition({1, 0, 0});
  // The child itself was not touched, so its version must reflect changes in its ancestors too.
  EXPECT_GT(b->transform().version(), before);
}

class Finder : public engine::Component {};

TEST(Lookups, FindByNameAndFirstSkipInactiveAndDisabled) {
  Runtime rt;
  Entity* parent = Entity::Create("parent");
  Entity* hidden = Entity::Create("hidden", &parent->transform());
  hidden->Add<Finder>();
  parent->SetActive(false);
  EXPECT_EQ(engine::FindByName("hidden"), nullptr);
  EXPECT_EQ(engine::FindFirst<Finder>(), nullptr);
  Entity* shown = Entity::Create("shown");
  auto* f = shown->Add<Finder>();
  EXPECT_EQ(engine::FindFirst<Finder>(), f);
  f->SetEnabled(false);
  EXPECT_EQ(engine::FindFirst<Finder>(), nullptr);
  // The flag includes inactive entities. The upward search below starts at the entity itself and
  // finds its component although it is inactive.
  EXPECT_EQ(parent->GetInChildren<Finder>(true), hidden->Get<Finder>());
  EXPECT_EQ(parent->GetInChildren<Finder>(false), nullptr);
  EXPECT_EQ(hidden->GetInParents<Finder>(), hidden->Get<Finder>());
}

// Named messages reach the entity's components, or those and every ancestor's.
class Listener : public engine::Component {
 public:
  int got = 0;
  bool OnMessage(std::string_view name, const std::any& arg) override {
    if (name != "Hit") return false;
    // A message without an argument counts as 1. An argument must hold an int exactly, or any_cast
    // throws.
    got += arg.has_value() ? std::any_cast<int>(arg) : 1;
    return true;
  }
};

TEST(Messages, NotifyAndNotifyUpwards) {
  Runtime rt;
  Entity* root = Entity::Create("root");
  Entity* child = Entity::Create("child", &root->transform());
  auto* top = root->Add<Listener>();
  auto* low = child->Add<Listener>();
  child->Notify("Hit", 5);
  EXPECT_EQ(low->got, 5);
  EXPECT_EQ(top->got, 0);
  // The climb begins with the child's own components, so low goes from 5 to 6, and it goes on to
  // the root even though low handled the message.
  child->NotifyUpwards("Hit");
  EXPECT_EQ(low->got, 6);
  EXPECT_EQ(top->got, 1);
  child->Notify("Nobody");  // no receiver is not an error
}
}  // namespace
