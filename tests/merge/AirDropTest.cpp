// The parachute picture starts hidden and centred, and only the parachute comes back on.
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "merge/AirDrop.h"

namespace {

// Both parts are moved to (120, -300) before the first frame, so finding them hidden at (0, 0)
// after that frame shows that the component's own set-up hid and centred them.
TEST(AirDrop, StartsHiddenAndCentredAndShowsOnlyTheParachute) {
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::Entity* root = engine::Entity::CreateWith<engine::ui::UiTransform>("AirDrop");
  auto* drop = root->Add<AirDrop>();
  auto part = [&](const char* name) {
    auto& t = engine::Entity::CreateWith<engine::ui::UiTransform>(name, &root->transform())
                  ->transformAs<engine::ui::UiTransform>();
    t.SetAnchoredPosition({120, -300});
    return &t;
  };
  drop->parachute = part("parachute");
  drop->box = part("box");
  rt.StepFrames(1);
  for (engine::ui::UiTransform* t : {drop->parachute.Get(), drop->box.Get()}) {
    EXPECT_FALSE(t->entity().activeSelf());
    EXPECT_EQ(t->anchoredPosition(), engine::Vector2(0, 0));
  }
  drop->TrunOnParachute();
  EXPECT_TRUE(drop->parachute->entity().activeSelf());
  EXPECT_FALSE(drop->box->entity().activeSelf());
  drop->TurnOffParachute();
  // TurnOffParachute leaves the object active at the moment it returns, so code that calls it must
  // not take the call as hiding the parachute at once.
  EXPECT_TRUE(drop->parachute->entity().activeSelf());
}

}  // namespace
