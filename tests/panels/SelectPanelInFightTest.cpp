// The shooting level's gun carousel: it snaps when the drag ends and fills its information as the
// snap starts, shows the property box for guns that are not locked, and chooses like the home one;
// without a player in the scene it does not open.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

using panels_test::GunSelectWorld;

class InFightWorld : public GunSelectWorld {
 protected:
  // Pushes the panel under the scene's PopUpWindows entity and steps two frames before looking it
  // up. The cast gives null when no such panel was opened, so callers assert the result before
  // using it.
  SelectPanel_InFight* OpenInFight() {
    engine::Entity* parent = engine::FindByName("PopUpWindows");
    panels->PushPanel(ComPanelType::SelectPanel_InFight, &parent->transform(), engine::Templates::Get("Test/InFight"));
    rt.StepFrames(2);
    return dynamic_cast<SelectPanel_InFight*>(panels->GetUI(ComPanelType::SelectPanel_InFight));
  }
};

TEST_F(InFightWorld, TheDragsEndSnapsAndFillsTheInformationAtOnce) {
  const ExpectFaults declared{"SelectPanel_InFight: no gun row 1", "SelectPanel_InFight: no gun row 2",
                              "SelectPanel_InFight: no gun row 6"};
  save().MaxGunLevel = 6;
  save().SelectGun = 2;
  StartHome();
  SelectPanel_InFight* panel = OpenInFight();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->gunPool.size(), 40u);
  // SelectGun 2 is slot 1, because slots count from 0 and guns from 1, and slots lie 500 apart: 1
  // * -500 = -500.
  EXPECT_FLOAT_EQ(panel->ContentX(), -500) << "the building placed the chosen gun";
  struct Case {
    float released;
    int slot;
    bool boxShown, green;
  };
  // The slot is the released x over 500, rounded: 1249 / 500 = 2.498 gives 2, 2760 / 500 = 5.52
  // gives 6, and 700 / 500 = 1.4 gives 1. MaxGunLevel 6 opens slots 0 to 5, so slot 6 is locked
  // and hides the box. Slot 1 holds the gun in use, so its box shows but the button is not green.
  const std::vector<Case> cases = {{-1249, 2, true, true}, {-2760, 6, false, false}, {-700, 1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.released);
    panel->Content->transform().SetLocalPosition({c.released, 0, 0});
    engine::ui::PointerData data;
    panel->scrollRect->OnEndDrag(data);
    // No time is stepped between the drag's end and these checks, so they hold before the content
    // has moved to its slot.
    EXPECT_EQ(panel->getIndex, c.slot) << "the snap's slot, noted as it starts";
    EXPECT_EQ(panel->num_Select, c.slot);
    EXPECT_EQ(panel->setGunsProperty->entity().activeSelf(), c.boxShown);
    const engine::Color button = panel->btn_Select->Get<engine::ui::Image>()->color();
    EXPECT_EQ(button == panel->color_Green, c.green);
    rt.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->ContentX(), -500.0f * static_cast<float>(c.slot));
  }
}

TEST_F(InFightWorld, ChoosingWritesTheGunAndClosesWithoutAPlayerToo) {
  const ExpectFaults declared{"SelectPanel_InFight: no gun row 0", "SelectPanel_InFight: no gun row 3"};
  save().MaxGunLevel = 6;
  StartHome();
  SelectPanel_InFight* panel = OpenInFight();
  ASSERT_NE(panel, nullptr);
  // x -1500 is slot 3, which holds gun 4. Select follows with no time stepped in between, so it
  // has to take the slot the snap is heading for, not the one the content still shows.
  panel->SetPos(-1500, 0.2f);
  panel->Select();
  rt.StepSeconds(0.6);
  EXPECT_EQ(save().SelectGun, 4);
  EXPECT_FALSE(panels->IsOnStack(panel));
}

TEST_F(InFightWorld, TheChangeButtonOpensNothingInALevelWithoutAPlayer) {
  const ExpectFaults declared{"SelectPanel_InFight: no player, canvas or carousel template in this le"};
  StartHome();
  // A refused opening returns false, logs the reason and leaves no panel behind that GetUI could
  // find.
  EXPECT_FALSE(SelectPanel_InFight::Open());
  EXPECT_TRUE(log.ContainsError("no player"));
  EXPECT_EQ(panels->GetUI(ComPanelType::SelectPanel_InFight), nullptr);
}

}  // namespace
