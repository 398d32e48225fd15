// The check of scene-set references, made once when a scene or a template is built.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Wiring.h"
#include "tests/ExpectFaults.h"

namespace wiring_test {

using engine::Entity;

// Needs its target and its label; its note is optional.
class Wired : public engine::Component {
 public:
  engine::Ref<Entity> target;
  engine::Ref<Entity> label;
  engine::Ref<Entity> note;
  void ListWiring(engine::Wiring& wiring) const override {
    wiring.Need("target", target);
    wiring.Need("label", label);
  }
};

}  // namespace wiring_test

namespace {

using engine::Entity;
using wiring_test::Wired;

TEST(Wiring, ABuiltSceneNamesEachMissingFieldOnce) {
  const PartialWorldFaults partialWorld;
  if (!engine::Wiring::Enabled()) GTEST_SKIP() << "the check runs in debug builds";
  engine::Runtime rt;
  engine::LogCapture log;
  engine::Scenes::Register("room", [] {
    Entity* root = Entity::Create("Root");
    auto* whole = Entity::Create("Whole", &root->transform())->Add<Wired>();
    whole->target = root;
    whole->label = root;
    // Hidden parts are checked too.
    Entity* hidden = Entity::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    Entity::Create("Half", &hidden->transform())->Add<Wired>()->target = root;
  });
  engine::Scenes::Load("room");
  rt.StepFrames(2);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"scene 'room': Root/Hidden/Half (wiring_test::Wired) has no label"});
  // Set later or not, the check is not made again.
  log.Clear();
  rt.StepFrames(5);
  EXPECT_EQ(log.CountErrors(), 0u);
}

TEST(Wiring, ATemplateIsCheckedWhenBuilt) {
  const PartialWorldFaults partialWorld;
  if (!engine::Wiring::Enabled()) GTEST_SKIP() << "the check runs in debug builds";
  engine::Runtime rt;
  engine::LogCapture log;
  engine::Templates::Register("Pieces/Bare", [] {
    Entity* e = Entity::Create("Bare");
    e->Add<Wired>();
    return e;
  });
  ASSERT_NE(engine::Templates::Get("Pieces/Bare"), nullptr);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"template 'Pieces/Bare': Bare (wiring_test::Wired) has no target",
                                                    "template 'Pieces/Bare': Bare (wiring_test::Wired) has no label"}));
  log.Clear();
  engine::Templates::Get("Pieces/Bare");  // built once
  EXPECT_EQ(log.CountErrors(), 0u);
}

TEST(Wiring, ListsOnlyWhatIsMissing) {
  engine::Wiring wiring;
  wiring.Need("a", true);
  wiring.Need("b", false);
  wiring.Need("c", engine::Ref<Entity>());
  EXPECT_EQ(wiring.missing(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace
