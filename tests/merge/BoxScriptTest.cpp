// Gift boxes on the stepped board: the drop-in, the tap and the self-opening, the ad box that
// vanishes or goes to its panel, and the gun of a closed box kept in the saved board.
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "merge/BoxScript.h"
#include "tests/ExpectFaults.h"
#include "tests/merge/BoardWorld.h"

using board_test::BoardWorld;

namespace {

// A box as the templates build it: the script on the root, the tappable picture "Image".
engine::Entity* BuildBox(bool ad) {
  engine::Entity* box = engine::Entity::CreateWith<engine::ui::UiTransform>("Box");
  box->Add<BoxScript>()->isAdBox = ad;
  engine::Entity* image = engine::Entity::CreateWith<engine::ui::UiTransform>("Image", &box->transform());
  image->Add<engine::ui::Button>();
  return box;
}

class BoxScriptTest : public BoardWorld {
 protected:
  void SetUp() override {
    BoardWorld::SetUp();
    for (int code = 1; code <= 3; ++code)
      engine::Templates::Register(std::string(BowsManager::kBoxTemplate) + std::to_string(code),
                                  [] { return BuildBox(false); });
    engine::Templates::Register(std::string(BowsManager::kBoxTemplate) + "4", [] { return BuildBox(true); });
  }

  // Board {0} on four spaces, then one gun of id 5 delivered in a box of `code`.
  BoxScript* Deliver(int code) {
    FreshSave();
    StartDemo();
    ComEventCenter::Broadcast<int, int>(ComEventTypeEnum::AddItem, 5, code);
    std::vector<BoxScript*> boxes = Boxes();
    return boxes.size() == 1 ? boxes.front() : nullptr;
  }
  std::vector<BoxScript*> Boxes() const {
    std::vector<BoxScript*> found;
    for (engine::Transform* child : bows->transform().children())
      if (auto* box = child->entity().Get<BoxScript>(); box && !child->entity().isDestroyed()) found.push_back(box);
    return found;
  }
  // The gun standing on space `index`, or null.
  Draggable* GunOn(int index) const {
    for (Draggable* gun : bows->Guns())
      if (gun->spaceTrans && gun->spaceTrans->entity().name() == std::to_string(index)) return gun;
    return nullptr;
  }
  void Tap(BoxScript& box) { box.btn_Box->Press(); }
};

TEST_F(BoxScriptTest, ATapWhileFallingDoesNothingAndTheBoxOpensItselfAtEightSeconds) {
  BoxScript* box = Deliver(2);
  ASSERT_TRUE(box);
  const int space = box->SpaceIndex();
  ASSERT_GE(space, 1);
  engine::Ref<BoxScript> ref(box);
  EXPECT_EQ(OccupiedCount(), 2);  // the box holds its space at once
  rt.StepFrames(2);               // landed? not yet: the drop takes 0.2 s
  ASSERT_TRUE(box->btn_Box);
  Tap(*box);
  EXPECT_FALSE(box->canClick);
  EXPECT_FALSE(box->_isClicked);
  rt.StepSeconds(7.5);
  EXPECT_TRUE(ref);
  EXPECT_EQ(GunOn(space), nullptr);
  rt.StepSeconds(0.6);
  EXPECT_FALSE(ref);
  ASSERT_NE(GunOn(space), nullptr);
  EXPECT_EQ(GunOn(space)->entity().name(), "5");
  EXPECT_EQ(OccupiedCount(), 2);
}

TEST_F(BoxScriptTest, ALandedBoxOpensAtATapIntoItsGunOnItsSpace) {
  BoxScript* box = Deliver(3);
  ASSERT_TRUE(box);
  const int space = box->SpaceIndex();
  rt.StepSeconds(0.3);
  EXPECT_TRUE(box->canClick);
  Tap(*box);
  rt.StepFrames(1);
  EXPECT_TRUE(Boxes().empty());
  ASSERT_NE(GunOn(space), nullptr);
  EXPECT_EQ(GunOn(space)->entity().name(), "5");
  // Opened once: the self-opening routine died with the box.
  rt.StepSeconds(9);
  EXPECT_EQ(bows->Guns().size(), 2u);
}

TEST_F(BoxScriptTest, AClosedBoxsGunIsInTheSavedBoardAtOnceAndAfterTheSceneEnds) {
  struct Case {
    int code;
    bool kept;
  };
  for (const Case c : {Case{1, true}, Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE(c.code);
    BoxScript* box = Deliver(c.code);
    ASSERT_TRUE(box);
    const int space = box->SpaceIndex();
    // Before any save could run: a quit now keeps the gun (an ad box's gun is only an offer).
    EXPECT_EQ(Board()[static_cast<size_t>(space)], c.kept ? 5 : -1);
    rt.StepSeconds(1.5);
    engine::Scenes::Load("empty");
    rt.StepFrames(1);
    EXPECT_EQ(Board()[static_cast<size_t>(space)], c.kept ? 5 : -1);
    // Next visit: the kept gun stands on its space.
    StartDemo();
    EXPECT_EQ(GunOn(space) != nullptr, c.kept);
  }
}

TEST_F(BoxScriptTest, AnUntouchedAdBoxVanishesAfterFifteenSecondsAndFreesItsSpace) {
  BoxScript* box = Deliver(4);
  ASSERT_TRUE(box);
  const int space = box->SpaceIndex();
  engine::Ref<BoxScript> ref(box);
  rt.StepSeconds(14.8);
  EXPECT_TRUE(ref);
  EXPECT_EQ(OccupiedCount(), 2);
  rt.StepSeconds(0.4);
  EXPECT_FALSE(ref);
  EXPECT_EQ(OccupiedCount(), 1);
  EXPECT_EQ(GunOn(space), nullptr);
  EXPECT_EQ(Board()[static_cast<size_t>(space)], -1);
}

TEST_F(BoxScriptTest, AnAdBoxWhosePanelCannotOpenWaitsAgain) {
  const ExpectFaults declared{"BoxScript: the gift-box panel cannot open; the box waits again"};
  // No gift-box panel template here: the tap is taken back and the box stays an offer.
  BoxScript* box = Deliver(4);
  ASSERT_TRUE(box);
  save().HaveComputeEnterGame = false;  // no free gun lands meanwhile
  engine::Ref<BoxScript> ref(box);
  rt.StepSeconds(10);
  Tap(*box);
  EXPECT_FALSE(box->_isClicked);
  EXPECT_TRUE(log.ContainsError("gift-box panel cannot open"));
  rt.StepSeconds(14.8);
  EXPECT_TRUE(ref);
  rt.StepSeconds(0.4);
  EXPECT_FALSE(ref);
  EXPECT_EQ(OccupiedCount(), 1);
}

TEST_F(BoxScriptTest, ABoxReturnsOverItsSpaceWhenTheBoardIsLaidOutAgain) {
  BoxScript* box = Deliver(2);
  ASSERT_TRUE(box);
  rt.StepSeconds(1.2);
  box->transform().SetPosition({5000, 5000, 0});
  ComEventCenter::Broadcast(ComEventTypeEnum::ResetSpacePos);
  rt.StepSeconds(0.1);
  const engine::Vector3 at = box->gettargetSpace->position();
  EXPECT_NEAR(box->transform().position().x, at.x, 1e-3);
  EXPECT_NEAR(box->transform().position().y, at.y, 1e-3);
}

}  // namespace
