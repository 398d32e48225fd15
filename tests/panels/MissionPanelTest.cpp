// The missions panel on a home scene built by hand: its achievement rows follow the table (a row
// without a goal left out and logged, never more than 46), a claim pays once and only a done row,
// and a new day is a later calendar date, also across a month's end and with the clock set back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "merge/AchievementPool.h"
#include "panels/MissionPanel.h"
#include "tests/ExpectFaults.h"
#include "tests/panels/GunSelectWorld.h"

namespace {

engine::DateTime At(const char* iso) { return engine::DateTime::Parse(iso).value_or(engine::DateTime()); }

TEST(MissionPanelDays, ANewDayIsALaterCalendarDate) {
  struct Case {
    const char *claimed, *now;
    bool newDay;
  };
  const Case cases[] = {
      {"2026-12-18T10:00:00+01:00", "2026-12-18T23:59:00+01:00", false},  // the same day
      {"2026-12-18T23:59:00+01:00", "2026-12-19T00:01:00+01:00", true},   // just past midnight
      {"2027-01-31T20:00:00+01:00", "2027-02-01T08:00:00+01:00", true},   // a month's end
      {"2026-12-31T20:00:00+01:00", "2027-01-01T08:00:00+01:00", true},   // a year's end
      {"2026-12-19T10:00:00+01:00", "2026-12-18T10:00:00+01:00", false},  // the clock set back
      {"2026-11-30T10:00:00+01:00", "2026-12-01T10:00:00+01:00", true},   // day 1 after day 30
  };
  for (const Case& c : cases)
    EXPECT_EQ(MissionPanel::NewDay(At(c.now), At(c.claimed)), c.newDay) << c.claimed << " then " << c.now;
}

TEST(MissionPanelRows, TheRowsFollowTheTableUpToFortySix) {
  EXPECT_EQ(MissionPanel::RowCount(46), 46);
  EXPECT_EQ(MissionPanel::RowCount(20), 20);
  EXPECT_EQ(MissionPanel::RowCount(60), 46);
  EXPECT_EQ(MissionPanel::RowCount(0), 0);
}

class MissionPanelWorld : public panels_test::GunSelectWorld {
  // The rows of this world are bare: the parts a row shows are not built.
  const ExpectFaults bareRows_{{"RowParts: "}, ExpectFaults::May};
 protected:
  void SetUp() override {
    GunSelectWorld::SetUp();
    engine::Templates::Register("Test/MissionPanel", Build);
    panelTemplates = {"Test/MissionPanel"};
    StartHome();
    // Five rows: levels 1 to 5, the third without a goal.
    auto pool = std::make_shared<CompoundInterface::AchievementPool>();
    for (int n = 1; n <= 5; ++n) {
      CompoundInterface::AchievementData row;
      row.id = n;
      row.unlockLevel = n;
      row.diamond = 10 * n;
      row.getNum = n == 3 ? 0 : 2;
      row.name = "Achieve_Name" + std::to_string(n);
      pool->achievementDatas.push_back(row);
    }
    controller->AchievementPool = pool;
    save().AchievementNumList = std::vector<int>(46, 0);
    save().AchievementGetList = std::vector<int>(46, 0);
  }
  static engine::Entity* Build() {
    engine::Entity* root = Node("MissionPanel", nullptr, {1080, 1920});
    auto* panel = root->Add<MissionPanel>();
    engine::Entity* list = Node("Content", root, {900, 1000});
    engine::Entity* item = Node("Item", list, {900, 200});
    Node("HaveGet", item, {200, 60})->SetActive(false);
    engine::Entity* get = Node("GetButton", item, {200, 100});
    get->Add<engine::ui::Image>();
    get->Add<engine::ui::Button>();
    item->SetActive(false);
    panel->AchievementItem = item;
    panel->AchievementContent = &list->transform();
    return root;
  }
  MissionPanel* Open() {
    auto* panel = dynamic_cast<MissionPanel*>(panels->PushPanel(ComPanelType::MissionPanel, false));
    rt.StepFrames(2);
    return panel;
  }
};

TEST_F(MissionPanelWorld, ARowWithoutAGoalIsLeftOutAndLogged) {
  const ExpectFaults declared{"MissionPanel: achievement 3 has no goal; it is left out"};
  MissionPanel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->AchieveList.size(), 4u);
  EXPECT_EQ(panel->RowOf(2), nullptr);
  EXPECT_TRUE(log.Contains("achievement 3 has no goal"));
  // A count of 0 reaches a goal of 0, yet the row waits for nothing: no red point for it.
  panel->ResetRedPoint();
  EXPECT_FALSE(panel->haveAchievementNoGet);
}

TEST_F(MissionPanelWorld, AClaimPaysOnceAndOnlyADoneRow) {
  const ExpectFaults declared{"MissionPanel: achievement 3 has no goal; it is left out"};
  (*save().AchievementNumList)[1] = 2;  // level 2: done
  (*save().AchievementNumList)[3] = 1;  // level 4: half way
  save().DiamondNum = 0;
  MissionPanel* panel = Open();
  ASSERT_TRUE(panel);
  panel->GetDiamond(3);
  EXPECT_EQ(save().DiamondNum, 0) << "not done";
  panel->GetDiamond(1);
  panel->GetDiamond(1);
  EXPECT_EQ(save().DiamondNum, 20) << "paid once";
  EXPECT_EQ((*save().AchievementGetList)[1], 1);
  panel->GetDiamond(2);
  panel->GetDiamond(45);
  panel->GetDiamond(-1);
  EXPECT_EQ(save().DiamondNum, 20) << "rows left out or past the list pay nothing";
  // The claimed row went to the bottom of the list.
  EXPECT_EQ(panel->AchievementContent->GetChild(panel->AchievementContent->childCount() - 1), panel->RowOf(1));
}

}  // namespace
