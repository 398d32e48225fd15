// The home gun carousel: its geometry (nearest slot, scales), the first report after an opening,
// snapping after a drag (also past the last slot), choosing, the locks, and the gun display's
// demonstration shot and property bars.
#include <string>
#include <vector>

#include "foundation/CallBack.h"
#include "panels/GunsPlayAnimator.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

using panels_test::GunSelectWorld;

// The geometry is pure arithmetic on x and needs no world: c is the distance from slot 0 in slots,
// i the whole slots in it and n the nearest slot.
TEST(SelectPanelGeometry, NearestSlotAndTheSlotScalesFollowTheContentX) {
  struct Case {
    float x;
    float c;
    int i;
    int n;
  };
  // c is |x| / 500. For -1249 that is 2.498, so i = 2 and n = 2; one unit further, -1250 gives
  // exactly 2.5 and the half rounds up to n = 3. The sign is dropped, so 300, a pull beyond the
  // first slot, reads as 0.6 with n = 1.
  const std::vector<Case> cases = {
      {0, 0, 0, 0},        {-249, 0.498f, 0, 0}, {-250, 0.5f, 0, 1},   {-1249, 2.498f, 2, 2},
      {-1250, 2.5f, 2, 3}, {-2250, 4.5f, 4, 5},  {-19500, 39, 39, 39}, {300, 0.6f, 0, 1},
  };
  for (const Case& c : cases) {
    const SelectPanel::SlotAt at = SelectPanel::Geometry(c.x);
    EXPECT_NEAR(at.c, c.c, 1e-4f) << c.x;
    EXPECT_EQ(at.i, c.i) << c.x;
    EXPECT_EQ(at.n, c.n) << c.x;
  }
}

// The carousel has 40 slots, 0 to 39. Index 39 passes silently, 40 is logged and becomes 39, and a
// negative index becomes 0, so the result can always index the pool.
TEST(SelectPanelGeometry, ASlotPastTheLastIsLoggedAndReadsAsTheLast) {
  const ExpectFaults declared{"SelectPanel: slot 40 is past the last; the last is taken"};
  engine::LogCapture log;
  log.SetQuiet(true);
  EXPECT_EQ(SelectPanel::CheckedSlot(39), 39);
  EXPECT_FALSE(log.ContainsError("past the last"));
  EXPECT_EQ(SelectPanel::CheckedSlot(40), 39);
  EXPECT_TRUE(log.ContainsError("past the last"));
  EXPECT_EQ(SelectPanel::CheckedSlot(-1), 0);
}

TEST_F(GunSelectWorld, ScalesBetweenSlotsAndOnlyTheCentredSlotMayBeTapped) {
  save().MaxGunLevel = 40;
  StartHome();
  SelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->gunPool.size(), 40u);
  struct Case {
    float x;
    std::vector<std::pair<int, float>> scales;
    int tappable;
  };
  // A slot's scale is 2 less its distance from the centre in slots, and no less than 1. At -2100
  // the centre is 4.2, so slot 4 gets 2 - 0.2 = 1.8 and slot 5 gets 2 - 0.8 = 1.2. At -2250 slots
  // 4 and 5 tie at 1.5; the lower one takes the tap, although Geometry gives 5 as the nearest.
  const std::vector<Case> cases = {
      {-2250, {{3, 1}, {4, 1.5f}, {5, 1.5f}, {6, 1}}, 4},
      {-2000, {{3, 1}, {4, 2}, {5, 1}, {6, 1}}, 4},
      {-2100, {{4, 1.8f}, {5, 1.2f}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    MoveTo(*panel, c.x);
    for (const auto& [slot, scale] : c.scales) EXPECT_NEAR(ScaleOf(*panel, slot), scale, 1e-4f) << "slot " << slot;
    // Both neighbours and one slot beyond are checked as well, so a model left tappable after the
    // content moved on would show up.
    for (int k = 3; k <= 6; ++k) {
      auto* model = panel->gunPool[static_cast<size_t>(k)]->entity().GetInChildren<GunsPlayAnimator>(true);
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->canClick, k == c.tappable) << "slot " << k;
    }
  }
}

TEST_F(GunSelectWorld, OpeningCentresTheChosenGunAndItsFirstReportOnlyNotesTheSlot) {
  save().MaxGunLevel = 10;
  save().SelectGun = 3;
  StartHome();
  // The panel is pushed here directly, with no frame stepped, so that the state before the first
  // report can still be read; -1 means no slot has been reported.
  auto* panel = dynamic_cast<SelectPanel*>(panels->PushPanel(ComPanelType::SelectPanel, false));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->lastInfoIndex, -1) << "the zero-time snap has not reported yet";
  rt.StepFrames(1);
  // SelectGun 3 is slot 2, and 2 * -500 = -1000.
  EXPECT_FLOAT_EQ(panel->ContentX(), -1000) << "slot 2 centred";
  rt.StepFrames(2);
  EXPECT_EQ(panel->lastInfoIndex, 2);
  const std::string shown = panel->text_Name->text();
  MoveTo(*panel, -2000);
  EXPECT_EQ(panel->lastInfoIndex, 4);
  MoveTo(*panel, -2500);
  EXPECT_EQ(panel->lastInfoIndex, 5);
  EXPECT_EQ(panel->num_Select, 5);
  // Slot 5 holds gun 6: the level text shows the slot plus one.
  EXPECT_EQ(panel->text_Level->text(), "6") << "the report after the first fills the information";
  EXPECT_NE(panel->text_Name->text(), shown);
}

// The drag's end is played by placing the content and calling the stop callback. From -21000 the
// content stands at slot 42 and passes 41 and 40 on its way back to 39, which is why three
// messages are declared.
TEST_F(GunSelectWorld, SnapsToTheNearestSlotAfterADragAndNeverPastTheLast) {
  const ExpectFaults declared{"SelectPanel: slot 40 is past the last; the last is taken",
                              "SelectPanel: slot 41 is past the last; the last is taken",
                              "SelectPanel: slot 42 is past the last; the last is taken"};
  save().MaxGunLevel = 40;
  StartHome();
  SelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  struct Case {
    float released;
    float snapped;
    bool logged;
  };
  // -1249 is 2.498 slots and goes back to 2, -1250 is 2.5 and goes on to 3, and -19400 is 38.8 and
  // goes to 39. A pull to 300 returns to slot 0, although Geometry alone would call slot 1 the
  // nearest. -21000 is slot 42, which is logged and taken as 39, so it ends at 39 * -500 = -19500.
  const std::vector<Case> cases = {
      {-1249, -1000, false}, {-1250, -1500, false}, {300, 0, false}, {-19400, -19500, false}, {-21000, -19500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.released);
    // Emptied for each case, so that a message from an earlier release cannot count for this one.
    log.Clear();
    panel->Content->transform().SetLocalPosition({c.released, 0, 0});
    panel->GetEndDragPos(panel->scroll.Get());
    rt.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(panel->ContentX(), c.snapped);
    EXPECT_EQ(log.ContainsError("past the last"), c.logged);
  }
  // While a finger still drags, the stop callback does not snap.
  panel->_IsDraging = true;
  // -1300 is 2.6 slots and would snap to -1500 if the drag flag were not respected.
  panel->Content->transform().SetLocalPosition({-1300, 0, 0});
  panel->GetEndDragPos(panel->scroll.Get());
  rt.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(panel->ContentX(), -1300);
}

TEST_F(GunSelectWorld, ChoosingWritesTheGunAndAnnouncesItOnlyForAnAvailableGun) {
  std::vector<int> announced;
  // A component, so that CallBack can bind its method. It writes through a pointer into the test's
  // own vector, which outlives the probe of each case.
  struct Probe : engine::Component {
    std::vector<int>* seen = nullptr;
    void Got(int g) { seen->push_back(g); }
  };
  struct Case {
    const char* what;
    float x;
    int selectGun;
    bool closes;
  };
  // With MaxGunLevel 5 and gun 1 in use, -1500 is slot 3 and so gun 4, which is open and free. 0
  // is slot 0, the gun in use. -3500 is slot 7 and so gun 8, above the level reached.
  const std::vector<Case> cases = {
      {"an available gun is chosen", -1500, 4, true},
      {"the gun in use is refused", 0, 1, false},
      {"a locked gun is refused", -3500, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    save() = SaveDataCom::GetDefaultSaveData();
    save().MaxGunLevel = 5;
    save().SelectGun = 1;
    StartHome();
    auto* probe = engine::Entity::Create("Probe")->Add<Probe>();
    announced.clear();
    probe->seen = &announced;
    ComEventCenter::AddListener<int>(ComEventTypeEnum::Set3DItem, CallBack<int>(probe, &Probe::Got));
    SelectPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    rt.StepFrames(2);
    MoveTo(*panel, c.x);
    MoveTo(*panel, c.x);
    panel->Select();
    rt.StepSeconds(0.6);
    EXPECT_EQ(save().SelectGun, c.selectGun);
    // A refusal has to leave no trace: nothing announced, the saved gun unchanged and the panel
    // still on the stack.
    EXPECT_EQ(announced, c.closes ? std::vector<int>{c.selectGun} : std::vector<int>{});
    EXPECT_EQ(panels->IsOnStack(panel), !c.closes);
    // Drops this case's listener before the next one registers its own. A listener left over would
    // write into the same vector.
    ComEventCenter::Clear();
  }
}

TEST_F(GunSelectWorld, LockedGunsAreBlackUntilReachedAndThenGetBackTheirOwnColours) {
  save().MaxGunLevel = 7;
  StartHome();
  SelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Both lambdas go through the pointer from the first opening, also after the panel has been
  // popped and opened again. The test therefore relies on the same panel object being shown twice.
  auto material = [&](int k) {
    auto* model = panel->gunPool[static_cast<size_t>(k)]->entity().GetInChildren<engine::MeshRenderer>(true);
    return model->materials().front();
  };
  auto locked = [&](int k) { return panel->gunPool[static_cast<size_t>(k)]->Child("Lock")->entity().activeSelf(); };
  // Slot k holds gun k + 1 and is locked when k is at least MaxGunLevel: with 7, slot 6 is the
  // last open one and slot 7 the first locked.
  EXPECT_FALSE(locked(6));
  EXPECT_TRUE(locked(7));
  EXPECT_TRUE(locked(39));
  EXPECT_EQ(material(7)->color(), engine::Color(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(material(7)->GetFloat("_OpenLine"), 0);
  EXPECT_EQ(material(6)->color(), panels_test::kOwnColor);
  panels->PopPanel();
  rt.StepSeconds(0.5);
  // Raised while the panel is closed, so the next opening has to work the locks out again and undo
  // both the black colour and the outline value of slot 7.
  save().MaxGunLevel = 8;
  Open();
  EXPECT_FALSE(locked(7)) << "reached since the last opening";
  EXPECT_EQ(material(7)->color(), panels_test::kOwnColor);
  EXPECT_FLOAT_EQ(material(7)->GetFloat("_OpenLine"), 1);
  EXPECT_TRUE(locked(8));
}

// Follows two things at once: which slot may fire, and the hint event, sent as true on opening and
// as false on the first shot, after which the save remembers that a shot was made.
TEST_F(GunSelectWorld, OnlyTheCentredGunFiresAndTheFirstShotEverEndsTheGuideHint) {
  save().MaxGunLevel = 10;
  StartHome();
  std::vector<bool> hints;
  struct Probe : engine::Component {
    std::vector<bool>* seen = nullptr;
    void Got(bool open) { seen->push_back(open); }
  };
  auto* probe = engine::Entity::Create("Probe")->Add<Probe>();
  probe->seen = &hints;
  ComEventCenter::AddListener<bool>(ComEventTypeEnum::GuideToTapShoot, CallBack<bool>(probe, &Probe::Got));
  SelectPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  rt.StepFrames(2);
  EXPECT_EQ(hints, std::vector<bool>{true}) << "the opening asks for the first shot";
  auto button = [&](int k) { return panel->gunPool[static_cast<size_t>(k)]->entity().Get<engine::ui::Button>(); };
  // A shot restarts the muzzle effect, hidden until the first.
  auto playing = [&](int k) {
    auto* model = panel->gunPool[static_cast<size_t>(k)]->entity().GetInChildren<GunsPlayAnimator>(true);
    return model->particles->activeSelf();
  };
  button(1)->onClick().Invoke();
  EXPECT_FALSE(playing(1)) << "a neighbour does not fire";
  // A tap on a neighbour must not use up the first shot either, or the hint would end without the
  // player having fired.
  EXPECT_FALSE(save().HaveFirstFireInSelectPanel);
  button(0)->onClick().Invoke();
  EXPECT_TRUE(playing(0));
  EXPECT_TRUE(save().HaveFirstFireInSelectPanel);
  // The save flag is set by now, so this shot adds no third entry to the hints.
  button(0)->onClick().Invoke();
  EXPECT_EQ(hints, (std::vector<bool>{true, false})) << "later shots send nothing";
}

TEST(SetGunsProperty, BarsAgainstTheFullPowerAndAHundred) {
  struct Case {
    float value;
    float power;  // with a full power of 100
    float hundred;
  };
  // A value above 1 and up to 100 is divided by 100, so 50 gives 0.5 and 100 gives 1. Values of 1
  // or less count as fractions already and stay, as 0.6 does. A value above 100 is returned
  // undivided, as 150 shows.
  const std::vector<Case> cases = {
      {50, 0.5f, 0.5f}, {150, 150, 150}, {80, 0.8f, 0.8f}, {0.6f, 0.6f, 0.6f}, {1, 1, 1}, {100, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SetGunsProperty::PowerBar(c.value, 100), c.power) << c.value;
    EXPECT_FLOAT_EQ(SetGunsProperty::HundredBar(c.value), c.hundred) << c.value;
  }
}

TEST_F(GunSelectWorld, ThePropertyBoxShowsTheRowsValuesAndBonus) {
  const ExpectFaults declared{"SetGunsProperty: no gun table row 400"};
  StartHome();
  auto* box = engine::Entity::CreateWith<panels_test::UiTransform>("Box")->Add<SetGunsProperty>();
  auto bar = [](const char* name) {
    engine::Entity* e = engine::Entity::CreateWith<panels_test::UiTransform>(name);
    auto* s = e->Add<engine::ui::Slider>();
    s->SetMinValue(0);
    s->SetMaxValue(1);
    return s;
  };
  // The box is built by hand, so its three sliders and the bonus text are assigned before
  // SetProperty fills them.
  box->powerSlider = bar("power");
  box->speedSlider = bar("speed");
  box->weightSlider = bar("weight");
  box->lightingText = engine::Entity::CreateWith<panels_test::UiTransform>("bonus")->Add<engine::ui::Text>();
  box->SetProperty(4);
  // A copy, not a reference: the checks after the failed lookup compare the box with what it held
  // before. The argument 4 counts from 0 and the row's id from 1, hence "5".
  const GunPropertyData row = box->gunsPropertydata;
  EXPECT_EQ(row.id, "5");
  EXPECT_EQ(box->lightingText->text(), "+" + row.percent + "%");
  EXPECT_FLOAT_EQ(box->speedValue, std::stof(row.speed));
  EXPECT_FLOAT_EQ(box->speedSlider->value(), SetGunsProperty::HundredBar(std::stof(row.speed)));
  // A row past the table keeps the last valid one.
  box->SetProperty(400);
  EXPECT_EQ(box->gunsPropertydata.id, "5");
  EXPECT_EQ(box->lightingText->text(), "+" + row.percent + "%");
  EXPECT_TRUE(log.ContainsError("no gun table row 400"));
}

}  // namespace
