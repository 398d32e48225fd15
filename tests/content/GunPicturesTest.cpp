// The generated gun pictures, the gun and space templates, and the home board built from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "content/art/GunPictures.h"
#include "content/templates/BoardTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"
#include "merge/Draggable.h"
#include "merge/SpacesManager.h"

namespace {

// Opaque pixels of each colour, by 0xRRGGBB.
std::map<unsigned, int> Colours(const engine::Texture& t) {
  std::map<unsigned, int> counts;
  auto channel = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      engine::Color c = t.GetPixel(x, y);
      if (c.a >= 0.99f) ++counts[(channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b)];
    }
  return counts;
}

unsigned Hex(const engine::Color& c) {
  auto channel = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
  return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

TEST(GunPictures, FortyPicturesByPathInTheirTierColours) {
  engine::Runtime rt;
  engine::InstallRenderAssetProviders();
  content::RegisterGunPictures();
  for (int level = 1; level <= 40; ++level) {
    auto sprite = engine::Assets::Load<engine::Sprite>("ComResources/Gun/" + std::to_string(level));
    ASSERT_NE(sprite, nullptr) << level;
    EXPECT_EQ(sprite->size(), engine::Vector2(content::kGunPictureSize, content::kGunPictureSize));
    // The body is in the level's tier colour, and no other tier's colour is used.
    std::map<unsigned, int> colours = Colours(*sprite->texture());
    EXPECT_GT(colours[Hex(content::GunTierColor(level))], 1000) << level;
    for (int tier : {1, 9, 17, 25, 33}) {
      if ((tier - 1) / 8 != (level - 1) / 8) {
        EXPECT_EQ(colours.count(Hex(content::GunTierColor(tier))), 0u) << level;
      }
    }
  }
  // Five tiers of eight levels, each its own colour.
  for (int level : {1, 9, 17, 25, 33}) {
    for (int other : {1, 9, 17, 25, 33}) {
      if (level != other) {
        EXPECT_NE(Hex(content::GunTierColor(level)), Hex(content::GunTierColor(other)));
      }
    }
  }
  EXPECT_EQ(Hex(content::GunTierColor(8)), Hex(content::GunTierColor(1)));
  EXPECT_EQ(Hex(content::GunTierColor(40)), Hex(content::GunTierColor(33)));
}

TEST(GunPictures, TheLevelNumberIsPrintedOnEachPicture) {
  // Levels 2 and 7 share silhouette and tier: only the printed number tells them apart, in
  // white, in the lower right corner.
  auto a = content::MakeGunPicture(2)->texture();
  auto b = content::MakeGunPicture(7)->texture();
  int differ = 0, white = 0;
  for (int y = 0; y < a->height(); ++y)
    for (int x = 0; x < a->width(); ++x) {
      if (a->GetPixel(x, y) != b->GetPixel(x, y)) {
        ++differ;
        EXPECT_GT(x, a->width() / 2);
        EXPECT_LT(y, a->height() / 2);
      }
      if (x > a->width() / 2 && y < a->height() / 2 && a->GetPixel(x, y) == engine::Color::White()) ++white;
    }
  EXPECT_GT(differ, 0);
  EXPECT_GT(white, 40);
}

TEST(BoardTemplates, GunTemplateAndTheHomeBoard) {
  engine::Runtime rt;
  engine::LogCapture log;
  log.SetQuiet(true);
  engine::ui::Install(rt);
  engine::InstallRenderAssetProviders();
  engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
  BoardServices::playHomeMusic = [] {};
  BoardServices::clearPoolAndPanels = [] {};
  SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
  SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
  SaveDataCom::Instance().SpaceUseList = std::vector<int>{0, 4, -1, 39};
  content::RegisterBoardTemplates();

  engine::Entity* gun = engine::Templates::Get(content::kGunTemplatePath);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->tag(), "Draggable");
  ASSERT_NE(gun->Get<Draggable>(), nullptr);
  EXPECT_FALSE(gun->Get<Draggable>()->enabled());
  ASSERT_NE(gun->transform().Child("Level"), nullptr);
  EXPECT_FALSE(gun->transform().Child("Level")->entity().activeSelf());
  ASSERT_NE(gun->transform().Child("Income"), nullptr);

  engine::Scenes::Register("demo", [] {
    engine::Entity* canvas = engine::Entity::CreateWith<engine::ui::UiTransform>("HomeCanvas");
    canvas->Add<engine::ui::Canvas>();
    content::BuildHomeBoard(canvas->transformAs<engine::ui::UiTransform>());
  });
  engine::Scenes::Load("demo");
  rt.StepFrames(3);
  auto* spaces = engine::FindFirst<SpacesManager>();
  auto* bows = engine::FindFirst<BowsManager>();
  ASSERT_TRUE(spaces && bows);
  ASSERT_EQ(spaces->transform().children().size(), 4u);
  for (engine::Transform* space : spaces->transform().children())
    EXPECT_EQ(space->entity().Get<engine::ui::Image>()->sprite(), content::SpaceTileSprite());
  std::vector<Draggable*> guns = bows->Guns();
  ASSERT_EQ(guns.size(), 3u);
  EXPECT_EQ(guns[1]->entity().Get<engine::ui::Image>()->sprite()->name(), "ComResources/Gun/5");
  engine::Transform* level = guns[2]->transform().Child("Level");
  EXPECT_TRUE(level->entity().activeSelf());
  EXPECT_EQ(level->entity().Get<engine::ui::Text>()->text(), "40");
  EXPECT_FALSE(guns[0]->transform().Child("Income")->entity().Get<engine::ui::Text>()->text().empty());
  EXPECT_FALSE(bows->autoComBtn->activeSelf());
  EXPECT_FALSE(bows->handImage->activeSelf());

  // Leave the scene first: the board removes its listeners as it goes.
  engine::Scenes::Register("empty", [] {});
  engine::Scenes::Load("empty");
  rt.StepFrames(1);
  EXPECT_FALSE(log.ContainsError("移除监听错误"));
}

}  // namespace
