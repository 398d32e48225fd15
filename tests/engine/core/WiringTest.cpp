// The check of scene-set references, made once when a scene or a template is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Wiring.h"
#include "engine/core/World.h"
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

// A part that marks an entity.
class Marker : public engine::Component {};

// Lists its fields with the rows they are built at: the one list binds them and checks them.
class Rowed : public engine::Component {
 public:
  engine::Ref<Entity> badge;
  engine::Ref<engine::Transform> count;
  engine::Ref<Marker> marker;
  std::vector<engine::Ref<Entity>> cells;
  engine::Ref<Entity> gone;
  void ListWiring(engine::Wiring& wiring) const override { Fields(*this, wiring); }
  std::vector<std::string> Bind() {
    engine::Wiring wiring(entity());
    Fields(*this, wiring);
    return wiring.missing();
  }
  template <class Self>
  static void Fields(Self& s, engine::Wiring& w) {
    w.Need("badge", s.badge, "Badge");
    w.Need("count", s.count, "Badge/Count");
    w.Need("marker", s.marker, "Badge/Count");
    w.Need("cells", s.cells, "Cells/Cell");
    w.Need("gone", s.gone, "Nowhere");
  }
};

// Root with a badge holding a marked count, and three cells of one name under a second group.
Rowed& BuiltRowed() {
  Entity* root = Entity::Create("Root");
  Entity* badge = Entity::Create("Badge", &root->transform());
  Entity::Create("Count", &badge->transform())->Add<Marker>();
  Entity* group = Entity::Create("Cells", &root->transform());
  for (int i = 0; i < 3; ++i) Entity::Create("Cell", &group->transform());
  // A hidden cell is bound too.
  group->transform().GetChild(2)->entity().SetActive(false);
  return *root->Add<Rowed>();
}

}  // namespace wiring_test

namespace {

using engine::Entity;
using wiring_test::Rowed;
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

TEST(Wiring, ARowedListBindsEachFieldFromItsRowAndNamesTheRowsNotFound) {
  engine::Runtime rt;
  Rowed& rowed = wiring_test::BuiltRowed();
  Entity& root = rowed.entity();
  // Before the binding the check finds every field missing.
  engine::Wiring before;
  rowed.ListWiring(before);
  EXPECT_EQ(before.missing(), (std::vector<std::string>{"badge", "count", "marker", "cells", "gone"}));
  EXPECT_FALSE(rowed.badge);

  EXPECT_EQ(rowed.Bind(), std::vector<std::string>{"gone"});
  Entity* badge = &root.transform().Child("Badge")->entity();
  engine::Transform* count = root.transform().Child("Badge/Count");
  EXPECT_EQ(rowed.badge.Get(), badge);
  EXPECT_EQ(rowed.count.Get(), count);
  EXPECT_EQ(rowed.marker.Get(), count->entity().Get<wiring_test::Marker>());
  ASSERT_EQ(rowed.cells.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(rowed.cells[i].Get(), &root.transform().Child("Cells")->GetChild(i)->entity()) << i;
  EXPECT_FALSE(rowed.gone);
  engine::Wiring after;
  rowed.ListWiring(after);
  EXPECT_EQ(after.missing(), std::vector<std::string>{"gone"});

  // Bound again, a list is made anew and a row whose entity lacks the part leaves its field unset.
  engine::DestroyNow(count->entity().Get<wiring_test::Marker>());
  EXPECT_EQ(rowed.Bind(), (std::vector<std::string>{"marker", "gone"}));
  EXPECT_EQ(rowed.cells.size(), 3u);
  EXPECT_FALSE(rowed.marker);
}

}  // namespace
