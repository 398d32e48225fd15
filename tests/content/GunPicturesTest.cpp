// The generated gun pictures, the gun and space templates, and the home board built from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "content/art/Catalogue.h"
#include "content/art/GunPictures.h"
#include "content/art/Palette.h"
#include "content/guns/GunAssets.h"
#include "content/guns/GunLook.h"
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

// Packs a colour as 0xRRGGBB and drops alpha, so colours can be compared exactly as whole numbers.
// Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Channels must lie between 0 and 1, as a
// larger one would spill into its neighbour's bits.
unsigned Hex(const engine::Color& c) {
  auto channel = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
  return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

// The tier whose colour a lit pixel is a shade of (-1: none near, or too dark to tell).
int TierOf(const engine::Color& c) {
  const float bright = std::max({c.r, c.g, c.b});
  // Pixels that are not fully opaque may be blended edges, and in dark ones the hues lie too close
  // together to tell apart.
  if (c.a < 0.99f || bright < 0.35f) return -1;
  int best = -1;
  // The starting value is also the cut-off: a pixel whose three channel differences add up to 0.02
  // or more matches no tier and stays -1.
  float nearest = 0.02f;
  for (int tier = 0; tier < 5; ++tier) {
    // The first level of each tier stands for it: 1, 9, 17, 25 and 33.
    const engine::Color t = content::GunTierColour(tier * 8 + 1);
    // Brings the tier colour to the pixel's brightness so that shading does not count. A pixel of
    // 0.4, 0.2, 0.1 against a tier of 0.8, 0.4, 0.2 gives scale 0.5 and distance 0.
    const float scale = bright / std::max({t.r, t.g, t.b});
    const float d = std::fabs(c.r - t.r * scale) + std::fabs(c.g - t.g * scale) + std::fabs(c.b - t.b * scale);
    if (d < nearest) nearest = d, best = tier;
  }
  return best;
}

TEST(GunPictures, FortyPicturesOfTheirModelsInTheirTierColours) {
  engine::Runtime rt;
  engine::InstallRenderAssetProviders();
  content::RegisterStartPictures();
  for (int level = 1; level <= 40; ++level) {
    auto sprite = engine::Assets::Load<engine::Sprite>("ComResources/Gun/" + std::to_string(level));
    ASSERT_NE(sprite, nullptr) << level;
    EXPECT_EQ(sprite->size(), engine::Vector2(content::kGunPictureSize, content::kGunPictureSize));
    // The lit body is in shades of the level's tier colour, more than of any other tier's; the
    // picture is outlined in ink and carries no printed number (the board prints the level).
    const engine::Texture& t = *sprite->texture();
    std::map<int, int> tiers;
    // left starts at the far edge and right at 0, so the first visible pixel moves both inwards to
    // itself.
    int ink = 0, white = 0, left = t.width(), right = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const engine::Color c = t.GetPixel(x, y);
        ++tiers[TierOf(c)];
        if (c.a >= 0.99f && Hex(c) == content::palette::kInk) ++ink;
        if (c.a >= 0.99f && c.r > 0.97f && c.g > 0.97f && c.b > 0.97f) ++white;
        if (c.a > 0) left = std::min(left, x), right = std::max(right, x);
      }
    // Levels 1 to 8 give tier 0, 9 to 16 tier 1, and so on up to 4 for level 40.
    const int own = (level - 1) / 8;
    EXPECT_GT(tiers[own], 200) << level;
    for (int tier = 0; tier < 5; ++tier) {
      if (tier != own) {
        // A few stray matches are allowed, but fewer than a quarter of the own tier's: with 400
        // own pixels, at most 99. A tier never seen reads as 0 from the map.
        EXPECT_LT(tiers[tier], tiers[own] / 4) << level << " tier " << tier;
      }
    }
    EXPECT_GT(ink, 200) << level;
    EXPECT_EQ(white, 0) << level;
    // Centred, across most of the picture's width (a pistol less than a rifle).
    EXPECT_GT(right - left, t.width() * 3 / 5) << level;
    // Equal margins make the two edges add up to about the width. A tolerance of 4 on the sum lets
    // the middle be off by about 2 pixels.
    EXPECT_NEAR(left + right, t.width(), 4) << level;
  }
  EXPECT_EQ(Hex(content::GunTierColour(8)), Hex(content::GunTierColour(1)));
  EXPECT_EQ(Hex(content::GunTierColour(40)), Hex(content::GunTierColour(33)));
}

TEST(GunLook, EachKindGainsPartsWithItsTierAndKeepsItsSilhouette) {
  engine::Runtime rt;
  // The parts of the first gun of each kind in each tier, and how far its muzzle reaches.
  std::map<content::GunKind, std::map<int, size_t>> parts;
  std::map<content::GunKind, float> reach;
  for (int level = 1; level <= 40; ++level) {
    const content::GunLook look = content::GunLookOf(level);
    const content::GunKind kind = content::GunKindOf(level);
    // emplace leaves an existing key alone and levels rise, so the lowest level of each kind in a
    // tier is the one kept. The same holds for reach, which has one entry per kind.
    parts[kind].emplace((level - 1) / 8, look.parts.size());
    reach.emplace(kind, look.firePoint.z);
    EXPECT_GT(look.firePoint.z, 0) << level;
  }
  for (const auto& entry : parts) {
    const std::map<int, size_t>& counts = entry.second;
    // The loop starts at the second tier and looks back at the one before it, so a kind found in a
    // single tier would leave nothing to compare.
    ASSERT_GE(counts.size(), 2u);
    for (auto it = std::next(counts.begin()); it != counts.end(); ++it)
      EXPECT_GE(it->second, std::prev(it)->second) << static_cast<int>(entry.first);
    // From its first tier to its last a kind must gain at least four parts, though single steps
    // between may add none.
    EXPECT_GT(counts.rbegin()->second, counts.begin()->second + 3) << static_cast<int>(entry.first);
  }
  // Snipers reach furthest, pistols least.
  EXPECT_GT(reach[content::GunKind::Sniper], reach[content::GunKind::Shot]);
  EXPECT_GT(reach[content::GunKind::Shot], reach[content::GunKind::Pistol]);
  // The three super guns are three different models.
  EXPECT_NE(content::SuperGunLook(0).parts.size(), content::SuperGunLook(1).parts.size());
  EXPECT_NE(content::SuperGunLook(1).parts.size(), content::SuperGunLook(2).parts.size());
}

TEST(BoardTemplates, GunTemplateAndTheHomeBoard) {
  engine::Runtime rt;
  engine::LogCapture log;
  // Quiet, but errors are still captured; the end of the test searches them.
  log.SetQuiet(true);
  engine::ui::Install(rt);
  engine::InstallRenderAssetProviders();
  engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
  // The board's outside services are replaced with empty functions, so it runs without music,
  // pools or panels.
  BoardServices::playHomeMusic = [] {};
  BoardServices::clearPoolAndPanels = [] {};
  SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
  SaveDataCom::Instance() = SaveDataCom::GetDefaultSaveData();
  // One entry per space: a gun's level less one, or -1 for an empty space. This makes four spaces
  // holding guns of level 1, 5 and 40, with the third space free.
  SaveDataCom::Instance().SpaceUseList = std::vector<int>{0, 4, -1, 39};
  content::RegisterBoardTemplates();

  engine::Entity* gun = engine::Templates::Get(content::kGunTemplatePath);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->tag(), "Draggable");
  ASSERT_NE(gun->Get<Draggable>(), nullptr);
  // The template rests with dragging off and its level hidden; the copy placed on the board is
  // checked below to show its level.
  EXPECT_FALSE(gun->Get<Draggable>()->enabled());
  ASSERT_NE(gun->transform().Child("Level"), nullptr);
  EXPECT_FALSE(gun->transform().Child("Level")->entity().activeSelf());
  ASSERT_NE(gun->transform().Child("Income"), nullptr);

  // The builder runs when the scene is loaded, so the save and the templates above must be in
  // place by then.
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
  // The empty space adds no gun, so index 1 is the one from entry 4, shown with picture 5.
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
  // Runs a frame so that leaving the board is done before the log is searched.
  rt.StepFrames(1);
  EXPECT_FALSE(log.ContainsError("移除监听错误"));
}

}  // namespace
