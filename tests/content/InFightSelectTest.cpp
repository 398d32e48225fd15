// The shooting level's gun carousel in a level as its scene builds it: the player carries one gun
// row per level, and the carousel names the centred gun and its level from those rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/templates/GunSelectTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "foundation/PanelManager.h"
#include "panels/SelectPanel_InFight.h"
#include "tests/ExpectFaults.h"
#include "tests/TempFolder.h"
#include "tests/shooting/play/ShootingWorld.h"

using shooting_test::World;

namespace {

TEST(InFightSelect, TheLevelsPlayerCarriesOneGunRowPerLevel) {
  World w;
  Player* player = w.Load();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->bowsPool, nullptr);
  ASSERT_EQ(player->bowsPool->allBows.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    const CompoundInterface::Bow& bow = player->bowsPool->allBows[static_cast<size_t>(k)];
    EXPECT_EQ(bow.level, k + 1);
    EXPECT_EQ(bow.name, "Gun" + std::to_string(k + 1));
    EXPECT_NE(bow.displayPrefab, nullptr) << "the level's model, level " << k + 1;
  }
}

// A level whose player has reached gun 8 and shoots with gun 3, its carousel open.
class InFightCarousel : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetQuiet(true);
    Player* player = w.Load([] {
      SaveDataCom::Instance().MaxGunLevel = 8;
      SaveDataCom::Instance().SelectGun = 3;
    });
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(SelectPanel_InFight::Open());
    w.Frames(3);
    panels = PanelManager::Instance();
    panel = dynamic_cast<SelectPanel_InFight*>(panels->GetUI(ComPanelType::SelectPanel_InFight));
    ASSERT_NE(panel, nullptr);
  }
  World w;
  engine::LogCapture log;
  PanelManager* panels = nullptr;
  SelectPanel_InFight* panel = nullptr;
};

TEST_F(InFightCarousel, TheCarouselNamesTheCentredGunFromTheRows) {
  struct Case {
    float x;
    int level;
  };
  // Opening centres the gun in use; snaps then name the slot they rest on.
  for (const Case& c : {Case{-1000, 3}, Case{-2100, 5}, Case{-3400, 8}, Case{0, 1}}) {
    SCOPED_TRACE(c.level);
    if (c.level != 3) panel->SetPos(c.x, 0.2f);
    w.Frames(15);
    const std::string key = "Gun" + std::to_string(c.level);
    const std::string name = panels->GetStrLanguage(key);
    EXPECT_NE(name, key) << "the name is localised";
    EXPECT_EQ(panel->text_Name->text(), name);
    EXPECT_EQ(panel->text_Level->text(), "Lv." + std::to_string(c.level));
  }
  EXPECT_FALSE(log.ContainsError("no gun row"));
}

// The select button always says one thing: the gun in use, a locked gun, or one to choose.
TEST_F(InFightCarousel, TheSelectButtonNamesEveryStateWithOneCaption) {
  auto captions = [&] {
    std::vector<std::string> shown;
    for (engine::ui::Text* t : panel->btn_Select->GetAllInChildren<engine::ui::Text>(false))
      if (t->entity().activeInHierarchy()) shown.push_back(t->text());
    return shown;
  };
  struct Case {
    float x;
    const char* key;
  };
  for (const Case& c : {Case{-1000, "IN USE"}, Case{-2000, "SELECT"}, Case{-4000, "LOCKED"}, Case{0, "SELECT"}}) {
    SCOPED_TRACE(c.key);
    panel->SetPos(c.x, 0.2f);
    w.Frames(15);
    EXPECT_EQ(captions(), std::vector<std::string>{panels->GetStrLanguage(c.key)});
  }
}

// A damaged gun table is refused where the level reads it, naming the row and column, instead
// of casting numbers its fields cannot hold.
TEST(InFightSelect, ADamagedGunTableIsRefusedWithItsRowAndColumn) {
  const ExpectFaults declared{"Table refused: the level's gun rows: Data/GunsProperty row 1 column id",
                              "Table refused: the level's gun rows: Data/GunsProperty row 2 column me",
                              "Table refused: the level's gun rows: Data/GunsProperty row 3 column di",
                              "Table refused: the level's gun rows: Data/GunsProperty row 40 column d",
                              "Table refused: the level's gun rows: Data/GunsProperty row 5 column pl",
                              "Table refused: the level's gun rows: Data/GunsProperty row 7 column di",
                              "Table refused: the level's gun rows: Data/GunsProperty row 9 column to"};
  std::ifstream shipped(engine::Assets::Root() / "Data/GunsProperty.json");
  const nlohmann::json table = nlohmann::json::parse(shipped);
  struct Case {
    int row;
    const char* column;
    const char* cell;
    const char* says;
  };
  const Case cases[] = {
      {1, "id", "3e9", "\"3e9\" is out of range"},
      {2, "mergeExp", "1e10", "\"1e10\" is out of range"},
      {7, "diamondPrice", "1e10", "\"1e10\" is out of range"},
      {40, "diamondReward", "nan", "\"nan\" is not a number"},
      {3, "diamondReward", "12.5", "\"12.5\" is not a whole number"},
      {5, "planePriceCoefficient", "1e300", "\"1e300\" is out of range"},
      {9, "totalPercycle", "lots", "\"lots\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    engine::Runtime rt;
    test_support::TempFolder folder;
    nlohmann::json damaged = table;
    damaged[static_cast<size_t>(c.row - 1)][c.column] = c.cell;
    std::filesystem::create_directories(folder.path() / "Data");
    std::ofstream(folder.path() / "Data/GunsProperty.json") << damaged.dump();
    engine::Assets::SetRoot(folder.path());
    engine::LogCapture log;
    log.SetQuiet(true);
    const auto pool = content::MakeBowsPool();
    engine::Assets::SetRoot({});
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->allBows.empty()) << "the whole table is refused";
    EXPECT_TRUE(
        log.ContainsError("Data/GunsProperty row " + std::to_string(c.row) + " column " + c.column + ": " + c.says));
  }
  // The shipped table reads whole.
  engine::Runtime rt;
  engine::LogCapture log;
  EXPECT_EQ(content::MakeBowsPool()->allBows.size(), table.size());
  EXPECT_FALSE(log.ContainsError("Table refused"));
}

}  // namespace
