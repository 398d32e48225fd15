// The shooting level's gun carousel in a level as its scene builds it: the player carries one gun
// row per level, and the carousel names the centred gun and its level from those rows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "foundation/PanelManager.h"
#include "panels/SelectPanel_InFight.h"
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

TEST(InFightSelect, TheCarouselNamesTheCentredGunFromTheRows) {
  World w;
  engine::LogCapture log;
  log.SetQuiet(true);
  Player* player = w.Load([] {
    SaveDataCom::Instance().MaxGunLevel = 8;
    SaveDataCom::Instance().SelectGun = 3;
  });
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(SelectPanel_InFight::Open());
  w.Frames(3);
  PanelManager* panels = PanelManager::Instance();
  auto* panel = dynamic_cast<SelectPanel_InFight*>(panels->GetUI(ComPanelType::SelectPanel_InFight));
  ASSERT_NE(panel, nullptr);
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

}  // namespace
