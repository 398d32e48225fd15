// A caption whose words follow the kind of level: each time it shows it reads the key of the
// level being played from the localisation table (the key itself without the table).
#include "content/kit/ModeCaption.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "foundation/GameManager.h"
#include "tests/shooting/play/ShootingWorld.h"

namespace {

TEST(ModeCaption, ShowsTheWordsOfTheLevelBeingPlayedEachTimeItShows) {
  shooting_test::World w;
  w.Load();
  engine::Entity* e = engine::Entity::Create("Caption");
  auto* text = e->Add<engine::ui::Text>();
  e->SetActive(false);
  e->Add<ModeCaption>()->keys = {"", "Distance", "Score"};
  const struct {
    GamEnum::eLevelType type;
    std::string shown;
  } cases[] = {{GamEnum::eLevelType::Rally, "Distance"},
               {GamEnum::eLevelType::Arena, "Score"},
               {GamEnum::eLevelType::Normal, ""},
               {GamEnum::eLevelType::FreeMove, ""}};
  for (const auto& c : cases) {
    GameManager::Instance()->LevelType = c.type;
    text->SetText("stale");
    e->SetActive(true);
    EXPECT_EQ(text->text(), c.shown) << static_cast<int>(c.type);
    e->SetActive(false);
  }
}

}  // namespace
